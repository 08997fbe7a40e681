#pragma once
#include "framework/TypeName.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"

// A dynamic singleton: created on first access on a new object "MonoSingleton:<T>" that
// survives scene loads. Initialize() runs while the component is added, before Instance() has
// stored it, so Initialize must not read Instance(). A T placed in a scene by hand is not the
// instance.
template <class T> class D_MonoSingleton : public MonoBehaviour {
public:
    static T* Instance() {
        if (_instance) return _instance.Get();
        GameObject* go = GameObject::Create("MonoSingleton:" + TypeNameOf<T>());
        Object::DontDestroyOnLoad(go);
        go->transform()->SetLocalPosition(Vector3::zero());
        go->transform()->SetLocalEulerAngles(Vector3::zero());
        go->transform()->SetLocalScale(Vector3::one());
        _instance = go->AddComponent<T>();
        return _instance.Get();
    }

    void Awake() override { Initialize(); }
    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance = nullptr;
    }

protected:
    virtual void Initialize() {}

private:
    static inline Ref<T> _instance;
};
