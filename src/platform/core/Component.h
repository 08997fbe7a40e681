#pragma once
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

class GameObject;
class MonoBehaviour;
class Transform;

// A part of a GameObject. Owned by its object; destroyed with it or alone by Object::Destroy.
class Component : public Object {
public:
    GameObject* gameObject() const { return mGameObject; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This component as a behaviour, or null: the life cycle asks this of every component, and
    // a cast through the class hierarchy costs a name comparison per level.
    virtual MonoBehaviour* AsBehaviour() { return nullptr; }

private:
    friend class GameObject;
    GameObject* mGameObject = nullptr;
};
