#include "platform/core/Object.h"

#include "platform/core/Assert.h"

namespace {

// Slot 0 is never used so a default handle is null.
struct HandleTable {
    std::vector<Object::HandleEntry> slots{Object::HandleEntry{}};
    std::vector<uint32_t> freeSlots;
};

// Never destroyed: Refs resolve through it until the process ends, from exit handlers too.
HandleTable& Table() {
    static HandleTable& table = *new HandleTable;
    return table;
}

} // namespace

Object::Object() {
    HandleTable& t = Table();
    if (t.freeSlots.empty()) {
        t.slots.push_back(HandleEntry{});
        mSlot = static_cast<uint32_t>(t.slots.size() - 1);
        sHandles = t.slots.data();
        sHandleCount = static_cast<uint32_t>(t.slots.size());
    } else {
        mSlot = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    KL_ASSERT(mSlot != 0 && !t.slots[mSlot].object, "a handle slot handed out while in use");
    t.slots[mSlot].object = this;
    mGeneration = t.slots[mSlot].generation;
}

Object::~Object() {
    HandleTable& t = Table();
    KL_ASSERT(t.slots[mSlot].object == this && t.slots[mSlot].generation == mGeneration,
              "an object's handle slot was taken over before it was destroyed");
    t.slots[mSlot].object = nullptr;
    t.slots[mSlot].generation++;
    t.freeSlots.push_back(mSlot);
    ++sFreed;
}
