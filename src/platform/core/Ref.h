#pragma once
#include <cstdint>
#include <type_traits>

#include "platform/core/Assert.h"
#include "platform/core/Object.h"

// A generational handle to an Object: reads as null once the Object is destroyed, so it is
// safe to keep across frames and scene loads. Copyable, comparable, never owning.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (!p) return;
        const Object* o = p;
        mSlot = o->HandleSlot();
        mGeneration = o->HandleGeneration();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(mSlot, mGeneration)); }
    // Dereferencing a null (or destroyed) handle is a programmer error: check first.
    T* operator->() const {
        T* p = Get();
        KL_ASSERT(p, "a null Ref dereferenced");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    // A handle of another type to the same Object, null when it is not of that type.
    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

private:
    uint32_t mSlot = 0;
    uint32_t mGeneration = 0;
};
