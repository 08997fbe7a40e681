/*
 * Keeps a scene's root objects in an ordered list of owning pointers. AddRoot takes ownership and
 * RemoveRoot hands it back, while the pointers given out by GetRootGameObjects own nothing.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(mRoots.size());
    for (const auto& r : mRoots)
        out.push_back(r.get());
    return out;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
    // Taken before the move empties root; root must not be null.
    GameObject* raw = root.get();
    mRoots.push_back(std::move(root));
    raw->SetSceneRecursive(this);
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* root) {
    auto it = std::find_if(mRoots.begin(), mRoots.end(), [root](const auto& r) { return r.get() == root; });
    if (it == mRoots.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    mRoots.erase(it);
    return out;
}

int Scene::RootIndex(const GameObject* root) const {
    for (size_t i = 0; i < mRoots.size(); ++i) {
        if (mRoots[i].get() == root) return static_cast<int>(i);
    }
    return -1;
}

void Scene::MoveRoot(const GameObject* root, int index) {
    int from = RootIndex(root);
    if (from < 0) return;
    auto item = std::move(mRoots[from]);
    mRoots.erase(mRoots.begin() + from);
    // Clamped after the erase, so the index counts the remaining roots: with three roots, 5
    // becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(mRoots.size()));
    mRoots.insert(mRoots.begin() + index, std::move(item));
}
