#pragma once
#include "framework/TypeName.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Scene.h"

// A found-or-created persistent singleton (the publisher services): the first active T in the
// loaded scenes, else a new object "__<T>" that survives scene loads.
template <class T> class Singleton : public MonoBehaviour {
public:
    static T* Instance() {
        if (_instance) return _instance.Get();
        if (T* found = FindInScenes()) {
            _instance = found;
            return found;
        }
        GameObject* go = GameObject::Create("__" + TypeNameOf<T>());
        _instance = go->AddComponent<T>();
        Object::DontDestroyOnLoad(go);
        return _instance.Get();
    }

private:
    static T* FindInScenes() {
        Engine& e = Engine::Get();
        for (Scene* s : {&e.ActiveScene(), &e.PersistentScene()}) {
            for (GameObject* root : s->GetRootGameObjects()) {
                if (T* t = root->GetComponentInChildren<T>()) return t;
            }
        }
        return nullptr;
    }
    static inline Ref<T> _instance;
};
