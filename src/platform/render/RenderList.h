#pragma once
#include <algorithm>
#include <iterator>
#include <vector>

// The enabled components of one kind the renderer draws, in the order they were enabled.
// Components add themselves in OnEnable and leave in OnDisable, so no entry outlives its object.
// A slotted list (mesh renderers: thousands, a burst's pieces coming and going every frame)
// finds an entry at once through the component's `renderSlot`; a leaver leaves a hole, and the
// holes are closed (in order) when the list is read or when they grow as many as the entries.
// The others (few) are looked for from the end, where what leaves most often came last.
template <class T, bool Slotted = false> class RenderList {
public:
    static constexpr bool kSlotted = Slotted;

    void Add(T* item) {
        if constexpr (kSlotted) {
            if (Holds(item)) return;
            if (2 * mHoles >= mItems.size() && mHoles > 0) Close();
            item->renderSlot = static_cast<int>(mItems.size());
            mItems.push_back(item);
        } else {
            if (std::find(mItems.rbegin(), mItems.rend(), item) == mItems.rend()) mItems.push_back(item);
        }
    }
    void Remove(T* item) {
        if constexpr (kSlotted) {
            if (!Holds(item)) return;
            mItems[static_cast<size_t>(item->renderSlot)] = nullptr;
            item->renderSlot = -1;
            ++mHoles;
        } else {
            auto at = std::find(mItems.rbegin(), mItems.rend(), item);
            if (at != mItems.rend()) mItems.erase(std::next(at).base());
        }
    }
    const std::vector<T*>& items() const {
        if (mHoles > 0) Close();
        return mItems;
    }
    void Clear() {
        mItems.clear();
        mHoles = 0;
    }

private:
    // Its slot, checked against the list: a slot from before a Clear names no entry.
    bool Holds(const T* item) const {
        int slot = item->renderSlot;
        return slot >= 0 && static_cast<size_t>(slot) < mItems.size() &&
               mItems[static_cast<size_t>(slot)] == item;
    }
    void Close() const {
        size_t kept = 0;
        for (T* item : mItems) {
            if (!item) continue;
            if constexpr (kSlotted) item->renderSlot = static_cast<int>(kept);
            mItems[kept++] = item;
        }
        mItems.resize(kept);
        mHoles = 0;
    }

    mutable std::vector<T*> mItems;
    mutable size_t mHoles = 0;
};
