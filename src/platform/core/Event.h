#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A multicast event with subscription handles (interface controls, engine notices). Main
// thread. A handler may unsubscribe itself, or others, while the event is being raised; an
// unsubscribed handler is not called again, even later in the same raise.
template <class... A> class Event {
public:
    using Handle = uint64_t;

    Handle Subscribe(std::function<void(A...)> fn) {
        auto h = std::make_shared<Entry>(Entry{mNext++, std::move(fn), true});
        mEntries.push_back(h);
        return h->id;
    }
    void Unsubscribe(Handle handle) {
        for (auto& e : mEntries) {
            if (e->id == handle) e->live = false;
        }
        std::erase_if(mEntries, [](const auto& e) { return !e->live; });
    }
    void Clear() {
        for (auto& e : mEntries)
            e->live = false;
        mEntries.clear();
    }
    void Invoke(A... args) {
        auto snapshot = mEntries;
        for (const auto& e : snapshot) {
            if (e->live) e->fn(args...);
        }
    }
    size_t Count() const { return mEntries.size(); }

private:
    struct Entry {
        Handle id;
        std::function<void(A...)> fn;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> mEntries;
    Handle mNext = 1;
};
