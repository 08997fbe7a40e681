/*
 * Builds and rearranges the tree of game objects and runs the life cycle of the behaviours on
 * them. Ownership runs downward through unique_ptr, while the parent, scene and transform links
 * are plain pointers back. SetActive and Reparent compare the effective active state before and
 * after a change, and call Activate or Deactivate when it flips. Those two walk the subtree and
 * rely on flags kept in each behaviour, so Awake runs once and OnEnable and OnDisable alternate.
 * Callbacks may change the tree in the middle of a walk, so the order of flags, calls and checks
 * matters.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

// The Transform is wired by hand and sits first in mComponents, which owns it; mTransform is a
// shortcut to it. The object has no scene until AddChild or AddRoot places it.
GameObject::GameObject(std::string n) : name(std::move(n)) {
    auto t = std::make_unique<Transform>();
    mTransform = t.get();
    t->mGameObject = this;
    mComponents.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, so no child outlives the parent it points to.
    mChildren.clear();
    mComponents.clear();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    auto go = std::make_unique<GameObject>(name);
    GameObject* raw = go.get();
    if (parent) {
        parent->gameObject()->AddChild(std::move(go));
    } else {
        Engine::Get().ActiveScene().AddRoot(std::move(go));
    }
    // Activation waits until the object is placed, since the answer depends on its ancestors.
    // Under an inactive parent nothing runs yet, and Awake comes when that parent is activated.
    if (raw->activeInHierarchy()) raw->Activate();
    return raw;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->mParent) {
        if (!g->mActiveSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    bool was = activeInHierarchy();
    mActiveSelf = active;
    bool now = activeInHierarchy();
    // Under an inactive parent both values are false, so the flag changes without callbacks. An
    // object outside a scene gets none either.
    if (was == now || !mScene) return;
    if (now) {
        Activate();
    } else {
        Deactivate();
    }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.isComponent || !type.createComponent) return nullptr;
    std::unique_ptr<Component> made = type.createComponent();
    Component* c = made.get();
    Attach(std::move(made));
    return c;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->mGameObject = this;
    mComponents.push_back(std::move(c));
    auto* b = raw->AsBehaviour();
    // On an inactive or unplaced object the behaviour just waits in the list until Activate
    // reaches it.
    if (b && mScene && activeInHierarchy()) ActivateBehaviour(*b);
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(mComponents.begin(), mComponents.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it != mComponents.end()) mComponents.erase(it);
}

void GameObject::ActivateBehaviour(MonoBehaviour& b) {
    if (!b.mAwoken) {
        // Set before the call, so an Awake that switches the object off and on again does not run
        // a second time. Awake runs even for a disabled behaviour; OnEnable does not.
        b.mAwoken = true;
        Engine::Get().RegisterBehaviour(&b);
        b.Awake();
        // Awake may have deactivated the object; OnEnable is then left for the next activation.
        if (!activeInHierarchy()) return;
    }
    if (b.mEnabled && !b.mEnabledCalled) {
        // Set before OnEnable, so a Deactivate from inside it sees the behaviour as enabled and
        // calls OnDisable.
        b.mEnabledCalled = true;
        b.OnEnable();
    }
}

void GameObject::Activate() {
    Ref<GameObject> self(this);
    // Indexed because a callback may add components and reallocate the vector. One added that way
    // was already handled by Attach, and its flags make this second visit do nothing.
    for (size_t i = 0; i < mComponents.size(); ++i) {
        if (auto* b = mComponents[i]->AsBehaviour()) {
            Ref<MonoBehaviour> keep(b);
            ActivateBehaviour(*b);
        }
        // A callback may have destroyed or deactivated this object, so the walk stops before
        // touching members or children again.
        if (!self || !activeInHierarchy()) return;
    }
    for (size_t i = 0; i < mChildren.size(); ++i) {
        GameObject* child = mChildren[i].get();
        if (child->mActiveSelf) child->Activate();
        if (!self || !activeInHierarchy()) return;
    }
}

void GameObject::Deactivate() {
    for (size_t i = 0; i < mComponents.size(); ++i) {
        auto* b = mComponents[i]->AsBehaviour();
        if (!b || !b->mEnabledCalled) continue;
        // Cleared before OnDisable, so a nested Deactivate does not call it twice. mAwoken stays
        // set, so a later activation goes straight to OnEnable.
        b->mEnabledCalled = false;
        b->StopAllCoroutines();
        b->OnDisable();
    }
    for (size_t i = 0; i < mChildren.size(); ++i) {
        if (mChildren[i]->mActiveSelf) mChildren[i]->Deactivate();
    }
}

bool GameObject::SendMessage(const std::string& method, const std::string& argument) {
    for (size_t i = 0; i < mComponents.size(); ++i) {
        Component* c = mComponents[i].get();
        const TypeInfo* info = TypeRegistry::Get().TypeOf(*c);
        const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
        if (!m) continue;
        m->call(*c, argument);
        // Returns straight after the call, because the method may have changed mComponents.
        return true;
    }
    return false;
}

namespace {

// Depth first, parent before children. An inactive object hides its whole subtree.
GameObject* FindActiveByName(GameObject* go, const std::string& name) {
    if (!go->activeSelf()) return nullptr;
    if (go->name == name) return go;
    for (const auto& c : go->Children()) {
        if (GameObject* f = FindActiveByName(c.get(), name)) return f;
    }
    return nullptr;
}

GameObject* FindInScene(Scene& scene, const std::string& path) {
    size_t slash = path.find('/');
    for (GameObject* root : scene.GetRootGameObjects()) {
        if (slash == std::string::npos) {
            if (GameObject* f = FindActiveByName(root, path)) return f;
            continue;
        }
        // For "Root/Child/Leaf" the slash is at 4: the root must be named "Root" and
        // Transform::Find gets "Child/Leaf". If that fails, the loop goes on, as another root may
        // share the name.
        if (root->name != path.substr(0, slash)) continue;
        Transform* t = root->transform()->Find(path.substr(slash + 1));
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

} // namespace

GameObject* GameObject::Find(const std::string& nameOrPath) {
    Engine& e = Engine::Get();
    // The active scene wins when both scenes hold a match.
    if (GameObject* g = FindInScene(e.ActiveScene(), nameOrPath)) return g;
    return FindInScene(e.PersistentScene(), nameOrPath);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    mScene = scene;
    for (const auto& c : mChildren)
        c->SetSceneRecursive(scene);
}

// Sets links and scene but runs no life cycle callbacks; Create and Reparent do that afterwards.
void GameObject::AddChild(std::unique_ptr<GameObject> child) {
    child->mParent = this;
    GameObject* raw = child.get();
    mChildren.push_back(std::move(child));
    // A hierarchy shares one scene, so a child already in this one needs no walk.
    if (raw->mScene != mScene) raw->SetSceneRecursive(mScene);
    // Under a new parent its world pose may have moved.
    raw->mTransform->MarkChanged();
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    if (mParent) {
        auto& siblings = mParent->mChildren;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        if (it == siblings.end()) return nullptr;
        // Moved out before the erase, which would otherwise destroy the object. The caller now
        // owns it and must place it or let it die.
        std::unique_ptr<GameObject> out = std::move(*it);
        siblings.erase(it);
        mParent = nullptr;
        return out;
    }
    return mScene ? mScene->RemoveRoot(this) : nullptr;
}

bool GameObject::Reparent(GameObject* newParent) {
    if (newParent == mParent) return true;
    // The walk starts at newParent itself, so making an object its own parent is refused too. A
    // cycle would cut the subtree off from its scene and leave it owning itself.
    for (GameObject* g = newParent; g; g = g->mParent) {
        if (g == this) {
            Debug::LogError("'{}' cannot become a child of its own descendant", name);
            return false;
        }
    }
    // The old state and the target scene are read before detaching, which breaks the links they
    // depend on.
    bool was = activeInHierarchy();
    Scene* target = newParent ? newParent->mScene : (mScene ? mScene : &Engine::Get().ActiveScene());
    std::unique_ptr<GameObject> self = DetachFromOwner();
    // An object with neither parent nor scene has no owner here to take it from, so the move
    // fails.
    if (!self) return false;
    if (newParent) {
        newParent->AddChild(std::move(self));
    } else {
        target->AddRoot(std::move(self));
    }
    // Modules hear of the new place before any OnEnable or OnDisable caused by the move.
    Engine::Get().ForEachModule([this](EngineModule& m) { m.HierarchyChanged(*this); });
    bool now = activeInHierarchy();
    if (was != now && mScene) {
        if (now) {
            Activate();
        } else {
            Deactivate();
        }
    }
    return true;
}

int GameObject::SiblingIndex() const {
    if (!mParent) return mScene ? mScene->RootIndex(this) : 0;
    const auto& s = mParent->mChildren;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!mParent) {
        if (mScene) mScene->MoveRoot(this, index);
        return;
    }
    auto& s = mParent->mChildren;
    int from = SiblingIndex();
    auto item = std::move(s[from]);
    s.erase(s.begin() + from);
    // Clamped after the removal, so the index counts the remaining siblings. With A, B, C, moving
    // A to 2 leaves B, C and gives B, C, A; an index of 9 ends the same way.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, std::move(item));
}
