#include "platform/physics/internal/ContactEvents.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace {

constexpr float kContactSlop = 0.01f; // a manifold point closer than this is a touch

PhysObject* ObjectOf(const btCollisionObject* o) {
    return static_cast<PhysObject*>(o->getUserPointer());
}

btVector3 VelocityBefore(const PhysObject* o) {
    Rigidbody* b = o->body.Get();
    PhysObject* own = b ? PhysicsAccess::Of(*b) : nullptr;
    return own ? own->preStepVelocity : btVector3(0, 0, 0);
}

bool Live(const Ref<Collider>& c, uint64_t serial) {
    return c && PhysicsAccess::Serial(*c) == serial && c->isActiveAndEnabled();
}

// Bullet keeps at most four points in a manifold: room for them from the start.
constexpr size_t kContactsReserved = 4;
constexpr size_t kFirstEntries = 64;

// Grows a list of spares to at least n entries that already have room for their contacts.
template <class Entry> void GrowSpares(std::vector<Entry>& entries, size_t n) {
    size_t from = entries.size();
    if (from >= n) return;
    entries.resize(n);
    for (size_t i = from; i < n; ++i) {
        entries[i].state.forA.mContacts.reserve(kContactsReserved);
        entries[i].state.forB.mContacts.reserve(kContactsReserved);
    }
}

// The next free entry of a list of spares, which grows in doubling batches.
template <class Entry> Entry& NextSpare(std::vector<Entry>& entries, size_t& count) {
    if (count == entries.size()) GrowSpares(entries, std::max(kFirstEntries, entries.size() * 2));
    return entries[count++];
}

} // namespace

void ContactEvents::Reserve(size_t pairs) {
    GrowSpares(mPairs.entries, pairs);
    GrowSpares(mCurrent.entries, pairs);
    // A callback that adds bodies syncs the world while the events are being delivered from
    // this list: it grows at the next sync instead.
    if (mDelivering == 0) GrowSpares(mEvents, pairs);
    mPairs.byKey.reserve(pairs);
    mCurrent.byKey.reserve(pairs);
}

ContactEvents::PairEntry& ContactEvents::PairList::Append() {
    PairEntry& e = NextSpare(entries, count);
    e.state.a = nullptr;
    e.state.b = nullptr;
    e.state.trigger = false;
    for (Collision* c : {&e.state.forA, &e.state.forB}) {
        c->mCollider = nullptr;
        c->mRigidbody = nullptr;
        c->mRelativeVelocity = {};
        c->mContacts.clear();
    }
    return e;
}

// Touching collider pairs from Bullet's manifolds. A manifold between sleeping bodies keeps
// its points, so resting contacts stay reported while asleep.
void ContactEvents::Collect(btDispatcher& dispatcher,
                            const std::vector<std::unique_ptr<PhysObject>>& objects) {
    for (auto& o : objects)
        o->touching = false;
    mCurrent.Clear();
    CollectPairs(dispatcher, mCurrent);
    SortAndMerge(mCurrent);
    std::swap(mPairs, mCurrent);
}

void ContactEvents::CollectPairs(btDispatcher& dispatcher, PairList& out) {
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        PhysObject* o0 = ObjectOf(m->getBody0());
        PhysObject* o1 = ObjectOf(m->getBody1());
        if (!o0 || !o1) continue;
        bool trigger = o0->kind == PhysObject::Kind::Trigger || o1->kind == PhysObject::Kind::Trigger;
        // A pair's points are in one manifold; the same pair in another one is merged after.
        const size_t first = out.count;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > kContactSlop) continue;
            Collider* c0 = o0->ColliderAt(pt.m_index0);
            Collider* c1 = o1->ColliderAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool swap = false;
            PairEntry* found = &PairFor(out, first, o0, o1, c0, c1, trigger, swap);
            if (trigger) continue;
            o0->touching = o1->touching = true;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 n = FromBt(pt.m_normalWorldOnB);
            Vector3 at = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            found->state.forA.mContacts.push_back({at, swap ? -n : n, pt.getDistance()});
            found->state.forB.mContacts.push_back({at, swap ? n : -n, pt.getDistance()});
        }
    }
    for (const TriggerTouch& t : mTriggerTouches) {
        Collider* c0 = t.a->ColliderAt(t.childA);
        Collider* c1 = t.b->ColliderAt(t.childB);
        if (!c0 || !c1 || c0 == c1) continue;
        bool swap = false;
        PairFor(out, out.count, t.a, t.b, c0, c1, true, swap);
    }
}

// The entry of the pair of colliders among those from `first` on, made when new; `swapped`
// tells whether c0 is the pair's second (the younger) collider.
ContactEvents::PairEntry& ContactEvents::PairFor(PairList& out, size_t first, PhysObject* o0, PhysObject* o1,
                                                 Collider* c0, Collider* c1, bool trigger, bool& swapped) {
    bool swap = PhysicsAccess::Serial(*c0) > PhysicsAccess::Serial(*c1);
    swapped = swap;
    Collider* a = swap ? c1 : c0;
    Collider* b = swap ? c0 : c1;
    const PairKey key{PhysicsAccess::Serial(*a), PhysicsAccess::Serial(*b)};
    for (size_t k = first; k < out.count; ++k) {
        if (out.entries[k].key == key) return out.entries[k];
    }
    PairEntry& e = out.Append();
    e.key = key;
    PairState& s = e.state;
    s.a = a;
    s.b = b;
    s.trigger = trigger;
    btVector3 va = VelocityBefore(swap ? o1 : o0);
    btVector3 vb = VelocityBefore(swap ? o0 : o1);
    s.forA.mCollider = b;
    s.forA.mRigidbody = (swap ? o0 : o1)->body;
    s.forA.mRelativeVelocity = FromBt(va - vb);
    s.forB.mCollider = a;
    s.forB.mRigidbody = (swap ? o1 : o0)->body;
    s.forB.mRelativeVelocity = FromBt(vb - va);
    return e;
}

// Orders the pairs by key (collider age) and folds a pair met in several manifolds into its
// first entry, in manifold order, as one map entry would have gathered them.
void ContactEvents::SortAndMerge(PairList& list) {
    std::vector<PairRef>& refs = list.byKey;
    refs.clear();
    refs.reserve(list.entries.size()); // grows only with the entries

    for (size_t i = 0; i < list.count; ++i)
        refs.push_back({list.entries[i].key, static_cast<uint32_t>(i), false});
    // Ties keep manifold order; a total order needs no stable sort and its scratch buffer.
    std::sort(refs.begin(), refs.end(), [](const PairRef& a, const PairRef& b) {
        return a.key != b.key ? a.key < b.key : a.index < b.index;
    });
    size_t kept = 0;
    for (size_t i = 0; i < refs.size(); ++i) {
        if (kept > 0 && refs[kept - 1].key == refs[i].key) {
            PairState& into = list.entries[refs[kept - 1].index].state;
            const PairState& from = list.entries[refs[i].index].state;
            into.forA.mContacts.insert(into.forA.mContacts.end(), from.forA.mContacts.begin(),
                                       from.forA.mContacts.end());
            into.forB.mContacts.insert(into.forB.mContacts.end(), from.forB.mContacts.begin(),
                                       from.forB.mContacts.end());
            continue;
        }
        refs[kept++] = refs[i];
    }
    refs.resize(kept);
}

// Marks the pairs each list shares with the other, in one walk along both key orders.
void ContactEvents::MatchPairs(PairList& a, PairList& b) {
    size_t i = 0, j = 0;
    while (i < a.byKey.size() && j < b.byKey.size()) {
        PairRef& x = a.byKey[i];
        PairRef& y = b.byKey[j];
        bool same = x.key == y.key;
        if (same || x.key < y.key) {
            x.matched = same;
            ++i;
        }
        if (same || y.key < x.key) {
            y.matched = same;
            ++j;
        }
    }
    for (; i < a.byKey.size(); ++i)
        a.byKey[i].matched = false;
    for (; j < b.byKey.size(); ++j)
        b.byKey[j].matched = false;
}

// Enters and trigger stays from this step's pairs, exits from the last step's, each in key
// order, copied into reused entries. MatchPairs has marked the pairs both steps hold.
void ContactEvents::ListEvents(const PairList& previous, std::vector<PairEvent>& events,
                               size_t& count) const {
    auto add = [&](const PairEntry& p, EntryPoint entry, bool withContacts) {
        PairEvent& e = NextSpare(events, count);
        e.key = p.key;
        e.entry = entry;
        e.state.a = p.state.a;
        e.state.b = p.state.b;
        e.state.trigger = p.state.trigger;
        for (int side = 0; side < 2; ++side) {
            const Collision& from = side == 0 ? p.state.forA : p.state.forB;
            Collision& to = side == 0 ? e.state.forA : e.state.forB;
            to.mCollider = from.mCollider;
            to.mRigidbody = from.mRigidbody;
            to.mRelativeVelocity = from.mRelativeVelocity;
            to.mContacts.clear();
            if (withContacts)
                to.mContacts.insert(to.mContacts.end(), from.mContacts.begin(), from.mContacts.end());
        }
    };
    for (const PairRef& r : mPairs.byKey) {
        const PairEntry& p = mPairs.At(r);
        if (!r.matched) add(p, p.state.trigger ? kEntryTriggerEnter : kEntryCollisionEnter, true);
    }
    for (const PairRef& r : mPairs.byKey) {
        const PairEntry& p = mPairs.At(r);
        if (p.state.trigger && r.matched) add(p, kEntryTriggerStay, true);
    }
    for (const PairRef& r : previous.byKey) {
        const PairEntry& p = previous.At(r);
        if (!r.matched) add(p, p.state.trigger ? kEntryTriggerExit : kEntryCollisionExit, false);
    }
}

// Events are listed first and delivered after, each checked again before its call, so a
// callback may destroy or disable anything. Order: enters, stays, exits, each by collider age.
// `previous` holds the last step's pairs (mPairs already holds this step's).
void ContactEvents::DeliverEvents(PairList& previous) {
    // A callback that steps the world again lists into its own buffer.
    std::vector<PairEvent> nested;
    std::vector<PairEvent>& events = mDelivering == 0 ? mEvents : nested;
    size_t count = 0;
    MatchPairs(mPairs, previous);
    ListEvents(previous, events, count);
    ++mDelivering;
    for (size_t i = 0; i < count; ++i) {
        const PairEvent& e = events[i];
        if (!Live(e.state.a, e.key.first) || !Live(e.state.b, e.key.second)) continue;
        if (e.state.trigger) {
            DeliverTrigger(e.state.a.Get(), e.state.b.Get(), e.entry);
            if (Live(e.state.a, e.key.first) && Live(e.state.b, e.key.second)) {
                DeliverTrigger(e.state.b.Get(), e.state.a.Get(), e.entry);
            }
        } else {
            DeliverCollision(e.state.forA, e.state.a.Get(), e.entry);
            if (Live(e.state.a, e.key.first) && Live(e.state.b, e.key.second)) {
                DeliverCollision(e.state.forB, e.state.b.Get(), e.entry);
            }
        }
    }
    --mDelivering;
}

namespace {

// The behaviours on the collider's object and, for a collider on a child of its body, on the
// body's object that take `entry`, gathered first (held by reference, in a fixed buffer when
// they are few) so that a callback may destroy or disable any of them.
template <class Fn> void ForEachReceiver(Collider* self, EntryPoint entry, const Fn& fn) {
    constexpr size_t kInline = 16;
    Ref<MonoBehaviour> inlined[kInline];
    std::vector<Ref<MonoBehaviour>> more;
    size_t count = 0;
    auto gather = [&](const GameObject* go) {
        for (const auto& c : go->Components()) {
            MonoBehaviour* b = c->AsBehaviour();
            if (!b || !b->HasEntry(entry)) continue;
            if (count < kInline) {
                inlined[count] = b;
            } else {
                more.emplace_back(b);
            }
            ++count;
        }
    };
    gather(self->gameObject());
    PhysObject* o = PhysicsAccess::Of(*self);
    Rigidbody* rb = o && o->body ? o->body.Get() : nullptr;
    if (rb && rb->gameObject() != self->gameObject()) gather(rb->gameObject());
    for (size_t i = 0; i < count; ++i) {
        MonoBehaviour* b = i < kInline ? inlined[i].Get() : more[i - kInline].Get();
        if (b && b->isActiveAndEnabled()) fn(*b);
    }
}

} // namespace

void ContactEvents::DeliverCollision(const Collision& c, Collider* self, EntryPoint entry) {
    ForEachReceiver(self, entry, [&](MonoBehaviour& b) {
        if (entry == kEntryCollisionEnter)
            b.OnCollisionEnter(c);
        else
            b.OnCollisionExit(c);
    });
}

void ContactEvents::DeliverTrigger(Collider* self, Collider* other, EntryPoint entry) {
    Ref<Collider> otherRef(other);
    ForEachReceiver(self, entry, [&](MonoBehaviour& b) {
        Collider* o = otherRef.Get();
        if (!o) return;
        if (entry == kEntryTriggerEnter)
            b.OnTriggerEnter(o);
        else if (entry == kEntryTriggerStay)
            b.OnTriggerStay(o);
        else
            b.OnTriggerExit(o);
    });
}
