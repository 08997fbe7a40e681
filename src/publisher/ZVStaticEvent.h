#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A multicast event that any thread may subscribe to, unsubscribe from and raise without a
// lock: the handler list is immutable once published, and a change publishes a new list with
// an atomic compare-and-swap, retrying until it lands. Raising calls the handlers of the list
// it read; a handler unsubscribed meanwhile (itself included) is skipped, and later raises
// never see it. Raising with no subscriber does nothing.
//
// Replaced lists are kept until the event is destroyed, so a raise on another thread never
// reads a freed list; they cost one small list per subscription change, which the ad events
// (a few changes per level) can afford.
template <class... A> class ZVStaticEvent {
public:
    using Handle = uint64_t;

    ZVStaticEvent() = default;
    ZVStaticEvent(const ZVStaticEvent&) = delete;
    ZVStaticEvent& operator=(const ZVStaticEvent&) = delete;
    ~ZVStaticEvent() {
        delete mList.load();
        for (Retired* r = mRetired.load(); r;) {
            Retired* next = r->next;
            delete r->list;
            delete r;
            r = next;
        }
    }

    Handle Subscribe(std::function<void(A...)> fn) {
        auto entry = std::make_shared<Entry>();
        entry->id = mNext.fetch_add(1);
        entry->fn = std::move(fn);
        const List* old = mList.load();
        for (;;) {
            auto* next = new List(*old);
            next->push_back(entry);
            if (Publish(old, next)) return entry->id;
        }
    }

    // Does nothing for a handle that is not subscribed.
    void Unsubscribe(Handle handle) {
        const List* old = mList.load();
        for (;;) {
            auto* next = new List();
            for (const auto& e : *old) {
                if (e->id == handle) {
                    e->live.store(false);
                } else {
                    next->push_back(e);
                }
            }
            if (next->size() == old->size()) {
                delete next;
                return;
            }
            if (Publish(old, next)) return;
        }
    }

    void Invoke(A... args) const {
        const List* snapshot = mList.load();
        for (const auto& e : *snapshot) {
            if (e->live.load()) e->fn(args...);
        }
    }

    size_t Count() const { return mList.load()->size(); }

    void Clear() {
        const List* old = mList.load();
        while (!Publish(old, new List())) {
        }
        for (const auto& e : *old)
            e->live.store(false);
    }

private:
    struct Entry {
        Handle id = 0;
        std::function<void(A...)> fn;
        std::atomic<bool> live{true};
    };
    using List = std::vector<std::shared_ptr<Entry>>;
    struct Retired {
        const List* list;
        Retired* next;
    };

    // Swaps `next` in if the list is still `expected`; else frees `next` and reloads `expected`.
    bool Publish(const List*& expected, List* next) {
        if (!mList.compare_exchange_weak(expected, next)) {
            delete next;
            return false;
        }
        auto* r = new Retired{expected, mRetired.load()};
        while (!mRetired.compare_exchange_weak(r->next, r)) {
        }
        return true;
    }

    std::atomic<const List*> mList{new List()};
    std::atomic<Retired*> mRetired{nullptr};
    std::atomic<Handle> mNext{1};
};
