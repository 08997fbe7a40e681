#pragma once
#include <memory>
#include <string>
#include <vector>

class GameObject;

// A loaded scene: owns its root objects. The engine has the active scene and the scene of
// objects that survive loads.
class Scene {
public:
    Scene(std::string name, int buildIndex) : mName(std::move(name)), mBuildIndex(buildIndex) {}
    ~Scene();

    const std::string& name() const { return mName; }
    int buildIndex() const { return mBuildIndex; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(mRoots.size()); }

    void AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> RemoveRoot(GameObject* root);
    int RootIndex(const GameObject* root) const;
    void MoveRoot(const GameObject* root, int index);

private:
    std::string mName;
    int mBuildIndex;
    std::vector<std::unique_ptr<GameObject>> mRoots;
};
