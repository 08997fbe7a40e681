#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Transform.h"

class Scene;
struct TypeInfo;

// A named object in a scene: tag, layer, active flag, a Transform and components. Owned by its
// scene (roots) or its parent; owns its children and components. Create with Create() or from
// a template; destroy with Object::Destroy.
class GameObject : public Object {
public:
    // A new active object, a root of the active scene or a child of `parent`.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return mTransform; }
    Scene* scene() const { return mScene; }
    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }

    template <class T> T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>();
        if constexpr (std::is_base_of_v<MonoBehaviour, T>) c->InitEntryMask(EntryMaskOf<T>());
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // A component by registered type name (data files); null when the type is unknown.
    Component* AddComponent(const TypeInfo& type);

    template <class T> T* GetComponent() const {
        for (const auto& c : mComponents) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : mComponents) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Calls fn(T*) for each component of type T, in order, without building a list.
    template <class T, class F> void ForEachComponent(F&& fn) const {
        for (const auto& c : mComponents) {
            if (auto* t = dynamic_cast<T*>(c.get())) fn(t);
        }
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : mChildren) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : mComponents) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& child : mChildren)
            child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->mParent) {
            if (T* t = g->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

    // Calls a registered method by name on the first component that has it; false if none has.
    bool SendMessage(const std::string& method, const std::string& argument = {});
    // An active object by name (or "Root/Child" path) in the loaded scenes.
    static GameObject* Find(const std::string& nameOrPath);

    GameObject* Parent() const { return mParent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return mChildren; }

    // Engine internals: hierarchy moves and life cycle.
    explicit GameObject(std::string name);
    bool Reparent(GameObject* newParent);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void AddChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> DetachFromOwner();
    void SetSceneRecursive(Scene* scene);
    // Runs Awake and OnEnable where they are due (object now active in a loaded scene).
    void Activate();
    // Runs OnDisable on what is enabled (object leaves the active hierarchy).
    void Deactivate();
    void RemoveComponent(Component* component);
    bool destroyPending = false;

private:
    void Attach(std::unique_ptr<Component> c);
    void ActivateBehaviour(MonoBehaviour& b);

    bool mActiveSelf = true;
    Transform* mTransform = nullptr;
    Scene* mScene = nullptr;
    GameObject* mParent = nullptr;
    std::vector<std::unique_ptr<Component>> mComponents;
    std::vector<std::unique_ptr<GameObject>> mChildren;
};

template <class T> T* Component::GetComponent() const {
    return mGameObject->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return mGameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return mGameObject->GetComponentInParent<T>();
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return mGameObject->GetComponentsInChildren<T>(includeInactive);
}
