#pragma once
#include <algorithm>
#include <vector>

// The enabled components of one kind the renderer draws, in the order they were enabled.
// Components add themselves in OnEnable and leave in OnDisable, so no entry outlives its object.
template <class T> class RenderList {
public:
    void Add(T* item) {
        if (std::find(mItems.begin(), mItems.end(), item) == mItems.end()) mItems.push_back(item);
    }
    void Remove(T* item) { std::erase(mItems, item); }
    const std::vector<T*>& items() const { return mItems; }
    void Clear() { mItems.clear(); }

private:
    std::vector<T*> mItems;
};
