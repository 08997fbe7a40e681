#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"

// A scene singleton: the first T created in the loaded scenes registers itself as the instance
// and runs Initialize(); a second one destroys its whole object at creation. Lives and dies with
// its scene. Derived classes set themselves up in Initialize(); if they override Awake or
// OnDestroy they call these first.
template <class T> class S_MonoSingleton : public MonoBehaviour {
public:
    static T* Instance() { return _instance.Get(); }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (_instance && _instance.Get() != self) {
            Destroy(gameObject());
            return;
        }
        _instance = self;
        Initialize();
    }
    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance = nullptr;
    }

protected:
    virtual void Initialize() {}

private:
    static inline Ref<T> _instance;
};
