#include "platform/core/Object.h"

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 is never used so a default handle is null.
struct HandleTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> freeSlots;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

} // namespace

Object::Object() {
    HandleTable& t = Table();
    if (t.freeSlots.empty()) {
        t.slots.push_back(Slot{});
        mSlot = static_cast<uint32_t>(t.slots.size() - 1);
    } else {
        mSlot = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    t.slots[mSlot].object = this;
    mGeneration = t.slots[mSlot].generation;
}

Object::~Object() {
    HandleTable& t = Table();
    t.slots[mSlot].object = nullptr;
    t.slots[mSlot].generation++;
    t.freeSlots.push_back(mSlot);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    HandleTable& t = Table();
    if (slot == 0 || slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}
