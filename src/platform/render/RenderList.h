#pragma once
#include <algorithm>
#include <iterator>
#include <vector>

// The enabled components of one kind the renderer draws, in the order they were enabled.
// Components add themselves in OnEnable and leave in OnDisable, so no entry outlives its object.
// Both look from the end: what leaves is most often what came last (a burst's pieces).
template <class T> class RenderList {
public:
    void Add(T* item) {
        if (std::find(mItems.rbegin(), mItems.rend(), item) == mItems.rend()) mItems.push_back(item);
    }
    void Remove(T* item) {
        auto at = std::find(mItems.rbegin(), mItems.rend(), item);
        if (at != mItems.rend()) mItems.erase(std::next(at).base());
    }
    const std::vector<T*>& items() const { return mItems; }
    void Clear() { mItems.clear(); }

private:
    std::vector<T*> mItems;
};
