#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class Collision;
class Collider;

// Engine-called entry points a class overrides; the loop calls only those (see EntryMaskOf).
enum EntryPoint : uint32_t {
    kEntryUpdate = 1u << 0,
    kEntryFixedUpdate = 1u << 1,
    kEntryLateUpdate = 1u << 2,
    kEntryCollisionEnter = 1u << 3,
    kEntryCollisionExit = 1u << 4,
    kEntryTriggerEnter = 1u << 5,
    kEntryTriggerStay = 1u << 6,
    kEntryTriggerExit = 1u << 7,
    kEntryApplicationFocus = 1u << 8,
};

// Base of every behaviour. Entry points are public virtuals, empty here; override them in a
// public section so EntryMaskOf can see which ones a class has. Never call these empty bases.
class MonoBehaviour : public Component {
public:
    MonoBehaviour* AsBehaviour() final { return this; }
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    uint32_t EntryMask() const { return mEntryMask; }
    bool HasEntry(EntryPoint e) const { return (mEntryMask & e) != 0; }

    // Delayed calls in game time; a call dies with its object.
    template <class T> void Invoke(void (T::*method)(), float seconds) {
        ScheduleInvoke(KeyOf(method), &CallByKey<T>, seconds);
    }
    template <class T> void CancelInvoke(void (T::*method)()) { UnscheduleInvoke(KeyOf(method)); }
    template <class T> bool IsInvoking(void (T::*method)()) const { return HasInvoke(KeyOf(method)); }
    void CancelInvoke();

    // Runs the routine until its first wait, then resumes it after the frame's updates.
    // Routines end with their object, and when it is deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    using InvokeKey = std::array<unsigned char, 16>;
    // A delayed call: the behaviour and the key that holds the method (nothing to allocate).
    using InvokeCall = void (*)(MonoBehaviour&, const InvokeKey&);
    // Set once by whoever creates the behaviour (AddComponent, the registry).
    void InitEntryMask(uint32_t mask) { mEntryMask = mask; }

private:
    friend class GameObject;
    friend class Engine;
    template <class M> static InvokeKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(InvokeKey));
        InvokeKey k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    template <class T> static void CallByKey(MonoBehaviour& self, const InvokeKey& key) {
        void (T::*method)();
        std::memcpy(&method, key.data(), sizeof(method));
        (static_cast<T&>(self).*method)();
    }
    void ScheduleInvoke(const InvokeKey& key, InvokeCall call, float seconds);
    void UnscheduleInvoke(const InvokeKey& key);
    bool HasInvoke(const InvokeKey& key) const;

    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnabledCalled = false; // OnEnable ran and OnDisable has not
    uint32_t mEntryMask = 0;
};

template <class T> constexpr uint32_t EntryMaskOf() {
    uint32_t m = 0;
    using MB = MonoBehaviour;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (MB::*)()>) m |= kEntryUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (MB::*)()>) m |= kEntryFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (MB::*)()>) m |= kEntryLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (MB::*)(const Collision&)>)
        m |= kEntryCollisionEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), void (MB::*)(const Collision&)>)
        m |= kEntryCollisionExit;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (MB::*)(Collider*)>)
        m |= kEntryTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (MB::*)(Collider*)>)
        m |= kEntryTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), void (MB::*)(Collider*)>)
        m |= kEntryTriggerExit;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), void (MB::*)(bool)>)
        m |= kEntryApplicationFocus;
    return m;
}
