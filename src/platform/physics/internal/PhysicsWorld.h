#pragma once
// The simulation behind the physics components. Internal to the physics layer: it includes
// Bullet, so only the layer's own sources include it.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/LimbJoint.h"
#include "platform/physics/internal/RowSolver.h"
#include "platform/physics/internal/SimWorld.h"

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
btTransform PoseOf(const Transform* t);

// A transform's world pose as its getters compute it.
struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// One collision object in the world: a body (its collider's shape, or a compound of several),
// a static collider or a trigger. A contact's child index names the collider in a compound.
// Single shapes stay plain: they are cheaper, and Bullet sweeps only convex shapes.
struct PhysObject {
    enum class Kind { Static, Body, Trigger };
    Kind kind = Kind::Static;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCompoundShape> compound; // only for several colliders
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::vector<Ref<Collider>> colliders; // by child index
    Ref<Rigidbody> body;                  // the body; for a trigger, the body it rides on
    const void* bodyKey = nullptr;        // that body's identity for the pair filter, never dereferenced
    Ref<Transform> transform;             // where the pose comes from
    btTransform com = btTransform::getIdentity();      // centre of mass in the transform's frame
    btTransform lastPose = btTransform::getIdentity(); // the transform's pose as last synced
    btTransform comInverse = btTransform::getIdentity();
    bool comTurns = false; // com (and so comInverse) has a rotation, not only an offset
    // The transform's change count when lastPose was taken: unchanged, the pose has not moved.
    uint32_t poseChanges = 0;
    bool poseKnown = false;
    // A pose written back from the simulation is kept as written (writtenPose) and made into
    // lastPose only when the transform is seen to change: most never are.
    bool lastPoseWritten = false;
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    // The body whose transform is this body's parent, if any, and this body's transform's world
    // pose as last read, current while the transform's change count is still poseCount: a child
    // reads its pose from its parent's.
    PhysObject* parentBody = nullptr;
    WorldPose pose;
    uint32_t poseCount = 0;
    bool poseRead = false;
    btVector3 unitInertia{1, 1, 1}; // inertia of the body at a mass of 1
    btVector3 preStepVelocity{0, 0, 0};
    float thin = 0.5f;                           // smallest half extent of its shapes (continuous collision)
    float linearDamping = 0, angularDamping = 0; // from the body's drags
    // Whether it had a solid contact in the last step; whether it has only round shapes
    // (spheres, capsules) and so may roll on a surface.
    bool touching = false;
    bool rolls = false;
    float restSpeed = 0, restSpin = 0; // slowest speeds since its time towards sleep began
    bool wasKinematic = false;
    bool awakeBeforeStep = false;
    int layer = 0;
    int rig = -1;
    int rigNode = -1; // its node while ComputeRigs runs
    int depth = 0;
    uint64_t serial = 0;
    bool inWorld = false;
    bool rebuilt = false;      // built anew in this Sync
    bool propsApplied = false; // its body's settings read again in this Sync
    bool held = false;         // an end of a working joint this step
    // Its body simulated (not kinematic) and whether it has a body at all, as of the last Sync:
    // the broadphase filter and the pose passes ask for every object and pair.
    bool isDynamic = false;
    bool hasBody = false;
    bool anchored = false; // welded to something that does not move (a grab handle)
    bool idle = false;     // a kinematic body left asleep (see PhysicsWorld::IdleKinematic)
    bool woke = false;     // left idle this step

    btRigidBody* rigid() const { return btRigidBody::upcast(object.get()); }
    bool dynamic() const { return isDynamic; }
    void KeepPose(const btTransform& pose, const Transform& t) {
        lastPose = pose;
        lastPoseWritten = false;
        poseChanges = t.changeCount();
        poseKnown = true;
    }
    // The pose just read back after a write (pose, current at poseCount) as the last synced one.
    void KeepWrittenPose() {
        writtenPosition = pose.position;
        writtenRotation = pose.rotation;
        lastPoseWritten = true;
        poseChanges = poseCount;
        poseKnown = true;
    }
    const btTransform& LastPose() {
        if (lastPoseWritten) {
            lastPose = btTransform(ToBt(writtenRotation), ToBt(writtenPosition));
            lastPoseWritten = false;
        }
        return lastPose;
    }
    bool Unmoved(const Transform& t) const { return poseKnown && t.changeCount() == poseChanges; }
    bool PoseCurrent(const Transform& t) const { return poseRead && t.changeCount() == poseCount; }
    Collider* ColliderAt(int index) const;
};

struct PhysJoint {
    Ref<Joint> joint;
    std::unique_ptr<btTypedConstraint> constraint;
    PhysObject* a = nullptr;
    PhysObject* b = nullptr;
    LimbJoint* limbJoint = nullptr; // the constraint, when it is the engine's own limb joint
    bool limb = false;              // a rag-doll limb joint (not a weld)
    bool dirty = true;
};

// Read access to the engine bookkeeping of bodies and colliders for the physics module's own
// helpers that are not PhysicsWorld members.
struct PhysicsAccess {
    static PhysObject* Of(const Rigidbody& b) { return b.physObject; }
    static PhysObject* Of(const Collider& c) { return c.physObject; }
    static uint64_t Serial(const Collider& c) { return c.serial; }
};

class PhysicsWorld : public EngineModule {
public:
    // The module of the running engine; null before Init and after Shutdown.
    static PhysicsWorld* Current();

    void Init() override;
    void Shutdown() override;
    void FixedStep(float dt) override;
    void SceneLoaded(Scene& scene) override;
    void HierarchyChanged(GameObject& object) override;

    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void Register(Joint* joint);
    void Unregister(Joint* joint);
    // Everything is to be rebuilt at the next Sync.
    void MarkDirty() { mDirty = mFullPass = true; }
    // A collider's shape, kind or material changed: the next Sync rebuilds what holds it.
    void MarkDirty(Collider* collider);
    // A body's own settings changed (mass, kinematic, drag...): the next Sync applies them
    // without rebuilding which colliders make up which body.
    void MarkPropsDirty(Rigidbody* body);
    // Brings the world up to date with the components (before a step or a query).
    void Sync();
    btDiscreteDynamicsWorld& world() { return *mWorld; }

    const PhysicsSettings& settings() const { return mSettings; }
    void SetSettings(const PhysicsSettings& s);
    Vector3 gravity() const { return mGravity; }
    void SetGravity(const Vector3& g);
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return (mLayerMasks[a & 31] >> (b & 31)) & 1u; }
    bool PairAllowed(const PhysObject& a, const PhysObject& b) const;
    bool RigAllowed(const PhysObject& a, const PhysObject& b) const;
    int BodyCount() const;
    std::string Digest() const;
    int AwakeBodyCount() const;
    // A trigger and a collider found overlapping in this step's collision pass (child indices
    // name the colliders of compound bodies).
    void AddTriggerTouch(PhysObject* a, int childA, PhysObject* b, int childB) {
        mTriggerTouches.push_back({a, b, childA, childB});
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

    void CreateWorld();
    void ResetWorld();
    void AddToWorld(PhysObject& o);
    void RemoveFromWorld(PhysObject& o);
    void DestroyObject(PhysObject* o);
    Rigidbody* OwnerOf(const Collider* c) const;
    void QueueCollider(Collider* c);
    void QueueBody(Rigidbody* b);
    void QueueEverything();
    void ExpandTrees();
    void QueueTree(GameObject* root);
    void AssignColliders();
    void AssignCollider(Collider* c);
    void ListOwned(Collider* c, Rigidbody* owner);
    void UnlistOwned(Collider* c);
    void SortQueuedBodies();
    void SyncBodies();
    void SyncBody(Rigidbody* b);
    bool JointCurrent(const PhysJoint& j) const;
    void Touch(PhysObject& o);
    void ClearTouched();
    void ListBodyColliders(const Rigidbody* body);
    void OrderWrites();
    void BuildSingle(Collider* c, Rigidbody* owner);
    void BuildBody(Rigidbody* body, const std::vector<Collider*>& colliders);
    void ApplyBodyProps(Rigidbody* body);
    void SyncJoints();
    void SyncBodyProps();
    void BuildJoint(PhysJoint& j);
    void DropJoint(PhysJoint& j);
    void ComputeRigs();
    void PushPoses();
    void MarkHeldBodies();
    bool IdleKinematic(PhysObject& o);
    void Settle();
    void DampJoints(float dt);
    void MarkAnchoredBodies();
    void CheckGatheringSpeed(PhysObject& o);
    void PullPoses();
    bool ParentPose(const PhysObject& o, const Transform& t, WorldPose& out);
    const WorldPose& CurrentPose(PhysObject& o, const Transform& t);
    void ReadPose(PhysObject& o, const Transform& t);
    static void KeepWorldPose(PhysObject& o, const Transform& t, const WorldPose* parent);
    void WritePose(PhysObject& o, Transform& t, const Vector3& position, const Quaternion& rotation);
    void LinkParentBodies();
    void PlaceNewBodies();
    static PhysObject* BodyObjectOn(const GameObject& g);
    static void LinkParentBody(PhysObject& o);
    void BreakJoints();
    void CollectPairs(PairList& out);
    PairEntry& PairFor(PairList& out, size_t first, PhysObject* o0, PhysObject* o1, Collider* c0,
                       Collider* c1, bool trigger, bool& swapped);
    static void SortAndMerge(PairList& list);
    static void MatchPairs(PairList& a, PairList& b);
    void DeliverEvents(PairList& previous);
    // Room for this many touching pairs and their events, made ahead of the step that needs it.
    void ReservePairs(size_t pairs);
    void ListEvents(const PairList& previous, std::vector<PairEvent>& events, size_t& count) const;
    void DeliverCollision(const Collision& c, Collider* self, EntryPoint entry);
    void DeliverTrigger(Collider* self, Collider* other, EntryPoint entry);

    PhysicsSettings mSettings = PhysicsSettings::Tuned();
    Vector3 mGravity{0, -9.81f, 0};
    std::array<uint32_t, 32> mLayerMasks{};
    std::unique_ptr<btDefaultCollisionConfiguration> mConfig;
    std::unique_ptr<btCollisionDispatcher> mDispatcher;
    std::unique_ptr<btBroadphaseInterface> mBroadphase;
    std::unique_ptr<RowSolver> mSolver;
    std::unique_ptr<btOverlapFilterCallback> mFilter;
    std::unique_ptr<SimWorld> mWorld;

    std::vector<Ref<Rigidbody>> mBodies;
    std::vector<Ref<Collider>> mColliders;
    std::vector<std::unique_ptr<PhysJoint>> mJoints;
    std::vector<std::unique_ptr<PhysObject>> mObjects;
    std::vector<PhysObject*> mWriteOrder;                               // dynamic bodies, parents first
    std::vector<std::pair<const Transform*, PhysObject*>> mByTransform; // LinkParentBodies' lookup
    PairList mPairs;                                                    // the last step's touching pairs
    PairList mCurrent; // this step's, built in place; afterwards the spare list
    std::vector<PairEvent> mEvents;
    std::vector<TriggerTouch> mTriggerTouches; // this step's, reused
    int mDelivering = 0;                       // depth of DeliverEvents (a callback may step the world again)
    // Sync's working lists, kept from one rebuild to the next so a rebuild does not allocate:
    // the solid colliders by owning body (ordered by body, then registration), one body's
    // colliders, a new body's shape poses and volumes, the rig search's nodes and parents.
    struct OwnedCollider {
        Rigidbody* owner;
        uint64_t order;
        Collider* collider;
    };
    std::vector<OwnedCollider> mOwned;
    // What changed since the last Sync: colliders and bodies to look at again, subtrees whose
    // colliders are all to be looked at again (a body came or went, an object moved to another
    // parent), and the objects this Sync rebuilt or re-read (their joints are looked at again).
    std::vector<Ref<Collider>> mQueuedColliders;
    std::vector<Ref<Rigidbody>> mQueuedBodies;
    std::vector<Ref<GameObject>> mQueuedTrees;
    std::vector<GameObject*> mTreeRoots;
    std::vector<GameObject*> mTreeWalk;
    std::vector<PhysObject*> mTouched;
    std::vector<PhysObject*> mNewBodies; // made in this Sync
    std::vector<PhysObject*> mRelink;    // bodies in subtrees that moved
    std::vector<Collider*> mBodyColliders;
    std::vector<std::unique_ptr<btCollisionShape>> mShapes;
    std::vector<btTransform> mLocals;
    std::vector<btScalar> mMasses;
    std::vector<PhysObject*> mRigNodes;
    std::vector<size_t> mRigParents;
    uint64_t mNextSerial = 1;
    uint64_t mNextBodyOrder = 1;
    bool mDirty = true;
    bool mPropsDirty = false;
    bool mRigsDirty = true;
    bool mFullPass = true;   // the next Sync looks at every collider and body
    bool mOrderDirty = true; // bodies came or moved in the hierarchy: write order and parent links
};
