#pragma once
// The touching collider pairs of each step and the contact and trigger events between them:
// this step's pairs from Bullet's manifolds and the trigger overlaps, compared with the last
// step's for enters, trigger stays and exits, delivered to the behaviours of both sides.
// Internal to the physics layer.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

struct PhysObject;

class ContactEvents {
public:
    // A trigger and a collider found overlapping in this step's collision pass (child indices
    // name the colliders of compound bodies).
    void AddTriggerTouch(PhysObject* a, int childA, PhysObject* b, int childB) {
        mTriggerTouches.push_back({a, b, childA, childB});
    }
    // Before the step's collision pass: no trigger overlaps yet.
    void StartStep() { mTriggerTouches.clear(); }
    // After the simulation: this step's touching pairs, and which objects touch something solid.
    void Collect(btDispatcher& dispatcher, const std::vector<std::unique_ptr<PhysObject>>& objects);
    // Enters, trigger stays and exits against the last step's pairs. A callback may destroy,
    // disable or add anything, and even step the world again.
    void Deliver() { DeliverEvents(mCurrent); }
    // Room for this many touching pairs and their events, made ahead of the step that needs it.
    void Reserve(size_t pairs);
    // Forgets every pair (the world is rebuilt).
    void Clear() {
        mPairs.Clear();
        mCurrent.Clear();
    }

private:
    struct PairState {
        Ref<Collider> a, b;
        bool trigger = false;
        Collision forA, forB; // each side's view of the other
    };
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct PairEntry {
        PairKey key;
        PairState state;
    };
    // A pair in a list's key order: its entry, and whether the list it is compared with (this
    // step's against the last step's) holds it too.
    struct PairRef {
        PairKey key;
        uint32_t index = 0;
        bool matched = false;
    };
    // Touching pairs kept in flat lists: the entries in the order they were met, and a small
    // view of them by key (sorting the view moves no contact lists). Entries past the count are
    // spares whose contact lists keep their capacity, so a step with as many contacts as before
    // allocates nothing.
    struct PairList {
        std::vector<PairEntry> entries;
        size_t count = 0;
        std::vector<PairRef> byKey; // one per pair, after SortAndMerge
        PairEntry& Append();
        void Clear() {
            count = 0;
            byKey.clear();
        }
        const PairEntry& At(const PairRef& r) const { return entries[r.index]; }
    };
    struct TriggerTouch {
        PhysObject* a;
        PhysObject* b;
        int childA, childB;
    };
    struct PairEvent {
        PairKey key;
        PairState state;
        EntryPoint entry = kEntryCollisionEnter;
    };

    void CollectPairs(btDispatcher& dispatcher, PairList& out);
    PairEntry& PairFor(PairList& out, size_t first, PhysObject* o0, PhysObject* o1, Collider* c0,
                       Collider* c1, bool trigger, bool& swapped);
    static void SortAndMerge(PairList& list);
    static void MatchPairs(PairList& a, PairList& b);
    void DeliverEvents(PairList& previous);
    void ListEvents(const PairList& previous, std::vector<PairEvent>& events, size_t& count) const;
    void DeliverCollision(const Collision& c, Collider* self, EntryPoint entry);
    void DeliverTrigger(Collider* self, Collider* other, EntryPoint entry);

    PairList mPairs;   // the last step's touching pairs
    PairList mCurrent; // this step's, built in place; afterwards the spare list
    std::vector<PairEvent> mEvents;
    std::vector<TriggerTouch> mTriggerTouches; // this step's, reused
    int mDelivering = 0;                       // depth of DeliverEvents (a callback may step the world again)
};
