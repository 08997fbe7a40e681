#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Reflected.h"

#include <memory>

class GameObject;
class Prefab;
class Transform;
struct Vector3;
struct Quaternion;

// Base of everything that can be destroyed (objects and components). Each live Object holds a
// slot in a generational table; Ref<T> handles name the slot and its generation, so a handle to
// a destroyed Object reads as null. Main thread only.
class Object : public Reflected {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t HandleSlot() const { return mSlot; }
    uint32_t HandleGeneration() const { return mGeneration; }

    // Destroys at the end of the frame, or after `delay` seconds of game time. A GameObject goes
    // with its children and components; a component alone leaves its object.
    static void Destroy(Object* object, float delay = 0);
    static void Destroy(const std::shared_ptr<Object>&) = delete;
    // Moves a root object (or the root of a component's object) to the scene that survives loads.
    static void DontDestroyOnLoad(Object* object);
    // New objects from a template: as a root of the active scene at the template's own pose, at
    // a pose, or under a parent (local pose from the template). Null when the template is null.
    static GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab);
    static GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, const Vector3& position,
                                   const Quaternion& rotation);
    static GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent);

    // Resolves a handle; null when the Object behind it has been freed. Inline: every Ref read
    // comes here, many thousands of times a frame.
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        if (slot >= sHandleCount) return nullptr;
        const HandleEntry& e = sHandles[slot];
        return e.generation == generation ? e.object : nullptr;
    }

    // How many Objects have been freed so far: unchanged, every Ref that resolved still does.
    static uint64_t freedCount() { return sFreed; }

    // One slot of the handle table (engine internal).
    struct HandleEntry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

private:
    // A view of the handle table, refreshed whenever it grows. Constant-initialised, so handles
    // resolve (to null) even before any Object exists.
    static inline const HandleEntry* sHandles = nullptr;
    static inline uint32_t sHandleCount = 0;
    static inline uint64_t sFreed = 0;

    uint32_t mSlot = 0;
    uint32_t mGeneration = 0;
};
