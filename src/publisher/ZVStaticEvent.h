#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A multicast event that any thread may subscribe to, unsubscribe from and raise without a
// lock: the handler list is immutable once published, and changes publish a new list with an
// atomic compare-and-swap, retrying until it lands. Raising calls the handlers of the list it
// read; a handler unsubscribed meanwhile (itself included) is skipped, and later raises never
// see it. Raising with no subscriber does nothing.
template <class... A> class ZVStaticEvent {
public:
    using Handle = uint64_t;

    Handle Subscribe(std::function<void(A...)> fn) {
        auto entry = std::make_shared<Entry>();
        entry->id = mNext.fetch_add(1);
        entry->fn = std::move(fn);
        std::shared_ptr<const List> old = mList.load();
        for (;;) {
            auto next = std::make_shared<List>(*old);
            next->push_back(entry);
            if (mList.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(next)))) break;
        }
        return entry->id;
    }

    // Does nothing for a handle that is not subscribed.
    void Unsubscribe(Handle handle) {
        std::shared_ptr<const List> old = mList.load();
        for (;;) {
            auto next = std::make_shared<List>();
            for (const auto &e : *old) {
                if (e->id == handle) {
                    e->live.store(false);
                } else {
                    next->push_back(e);
                }
            }
            if (next->size() == old->size()) return;
            if (mList.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }

    void Invoke(A... args) const {
        std::shared_ptr<const List> snapshot = mList.load();
        for (const auto &e : *snapshot) {
            if (e->live.load()) e->fn(args...);
        }
    }

    size_t Count() const { return mList.load()->size(); }
    void Clear() {
        std::shared_ptr<const List> old = mList.exchange(std::make_shared<const List>());
        for (const auto &e : *old)
            e->live.store(false);
    }

private:
    struct Entry {
        Handle id = 0;
        std::function<void(A...)> fn;
        std::atomic<bool> live{true};
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    std::atomic<std::shared_ptr<const List>> mList{std::make_shared<const List>()};
    std::atomic<Handle> mNext{1};
};
