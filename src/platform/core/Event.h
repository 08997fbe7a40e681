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
        Compact();
    }
    void Clear() {
        for (auto& e : mEntries)
            e->live = false;
        Compact();
    }
    // Walks the list in place (no copy per raise): handlers subscribed meanwhile wait for the
    // next raise, and entries unsubscribed meanwhile are dropped once the outermost raise ends.
    // Each entry is held while it runs, so a handler that clears the event stays alive.
    void Invoke(A... args) {
        ++mRaising;
        const size_t count = mEntries.size();
        for (size_t i = 0; i < count && i < mEntries.size(); ++i) {
            std::shared_ptr<Entry> e = mEntries[i];
            if (e->live) e->fn(args...);
        }
        --mRaising;
        Compact();
    }
    size_t Count() const { return mEntries.size(); }

private:
    struct Entry {
        Handle id;
        std::function<void(A...)> fn;
        bool live;
    };
    void Compact() {
        if (mRaising == 0) std::erase_if(mEntries, [](const auto& e) { return !e->live; });
    }

    std::vector<std::shared_ptr<Entry>> mEntries;
    Handle mNext = 1;
    int mRaising = 0;
};
