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

#include "platform/core/Assert.h"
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
#include "platform/physics/internal/BodyShapes.h"
#include "platform/physics/internal/ContactEvents.h"
#include "platform/physics/internal/JointDamper.h"
#include "platform/physics/internal/LimbJoint.h"
#include "platform/physics/internal/PoseCache.h"
#include "platform/physics/internal/RowSolver.h"
#include "platform/physics/internal/Settler.h"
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
// Single shapes stay plain: they are cheaper, and Bullet sweeps only convex shapes. Its fields,
// by how long they hold.
struct PhysObject {
    enum class Kind { Static, Body, Trigger };

    // Built at sync: what it is, its shapes and colliders, its body and where its pose comes
    // from. Rebuilt when its colliders change; its body's settings are read again on their own.
    Kind kind = Kind::Static;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCompoundShape> compound; // only for several colliders
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::vector<Ref<Collider>> colliders; // by child index
    Ref<Rigidbody> body;                  // the body; for a trigger, the body it rides on
    const void* bodyKey = nullptr;        // that body's identity for the pair filter, never dereferenced
    Ref<Transform> transform;             // where the pose comes from
    btTransform com = btTransform::getIdentity(); // centre of mass in the transform's frame
    btTransform comInverse = btTransform::getIdentity();
    btVector3 unitInertia{1, 1, 1}; // inertia of the body at a mass of 1
    float thin = 0.5f;              // smallest half extent of its shapes, m (continuous collision)
    float linearDamping = 0, angularDamping = 0; // from the body's drags, share lost per second
    int layer = 0;
    int rig = -1;     // the rag-doll it belongs to (bodies linked by limb joints), -1: none
    int rigNode = -1; // its node while ComputeRigs runs
    int depth = 0;    // of its transform in the hierarchy: parents are written first
    uint64_t serial = 0;
    PhysObject* parentBody = nullptr; // the body whose transform is this body's parent, if any
    bool comTurns : 1 = false;        // com (and so comInverse) has a rotation, not only an offset
    bool rolls : 1 = false;           // only round shapes (spheres, capsules): it may roll on a surface
    bool isDynamic : 1 = false;       // its body simulated, not kinematic (the filters ask it per pair)
    bool hasBody : 1 = false;         // it has a body at all (a body, or a trigger riding on one)
    bool wasKinematic : 1 = false;    // its body's kinematic flag as last applied
    bool inWorld : 1 = false;         // in Bullet's world (an idle kinematic body is taken out)
    bool rebuilt : 1 = false;         // built anew in this Sync
    bool propsApplied : 1 = false;    // its body's settings read again in this Sync

    // The pose cache. The transform's pose as last synced (lastPose, valid while poseKnown) and
    // the transform's change count then (poseChanges): unchanged, the pose has not moved. A pose
    // written back from the simulation is kept as written (writtenPosition and writtenRotation,
    // while lastPoseWritten) and made into lastPose only when the transform is seen to change:
    // most never are. And the transform's world pose as last read (pose, current while its
    // change count is still poseCount, once poseRead): a child reads its pose from its parent's.
    btTransform lastPose = btTransform::getIdentity();
    uint32_t poseChanges = 0;
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    WorldPose pose;
    uint32_t poseCount = 0;
    bool poseKnown : 1 = false;
    bool lastPoseWritten : 1 = false;
    bool poseRead : 1 = false;

    // One step's state, set before the simulation runs and read by the step's passes.
    btVector3 preStepVelocity{0, 0, 0}; // its velocity before the step (contact events report it)
    bool awakeBeforeStep : 1 = false;   // awake before the step: its pose is written after it
    bool touching : 1 = false;          // a solid contact in the last step
    bool held : 1 = false;              // an end of a working joint this step
    bool anchored : 1 = false;          // welded to something that does not move (a grab handle)

    // Sleep and idling.
    float restSpeed = 0, restSpin = 0; // slowest speeds (m/s, rad/s) since its time towards sleep began
    bool idle : 1 = false;             // a kinematic body left asleep (see PhysicsWorld::IdleKinematic)
    bool woke : 1 = false;             // left idle this step

    btRigidBody* rigid() const { return btRigidBody::upcast(object.get()); }
    void KeepPose(const btTransform& at, const Transform& t) {
        lastPose = at;
        lastPoseWritten = false;
        poseChanges = t.changeCount();
        poseKnown = true;
    }
    // The pose just read back after a write (pose, current at poseCount) as the last synced one.
    void KeepWrittenPose() {
        KL_ASSERT(poseRead, "a written pose is kept only once read back");
        writtenPosition = pose.position;
        writtenRotation = pose.rotation;
        lastPoseWritten = true;
        poseChanges = poseCount;
        poseKnown = true;
    }
    const btTransform& LastPose() {
        KL_ASSERT(!lastPoseWritten || poseKnown, "a pose written back is a known one");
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
        mEvents.AddTriggerTouch(a, childA, b, childB);
    }

private:
    void CreateWorld();
    void ResetWorld();
    void AddToWorld(PhysObject& o);
    void RemoveFromWorld(PhysObject& o);
    void DestroyObject(PhysObject* o);
    std::unique_ptr<PhysObject> MakeObject();
    void Recycle(std::unique_ptr<PhysObject> o);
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
    PhysObject& NewBodyObject(Rigidbody* body);
    void TakeShapes(PhysObject& o, std::unique_ptr<btCompoundShape> compound,
                    const std::vector<Collider*>& colliders);
    void PlaceBody(PhysObject& o, const Rigidbody& body, const btTransform& bodyPose, bool isNew);
    void ApplyBodyProps(Rigidbody* body);
    void SyncJoints();
    void SyncBodyProps();
    void BuildJoint(PhysJoint& j);
    void DropJoint(PhysJoint& j);
    void ComputeRigs();
    void PushPoses();
    void MarkHeldBodies();
    bool IdleKinematic(PhysObject& o);
    void PullPoses();
    void LinkParentBodies();
    void PlaceNewBodies();
    static PhysObject* BodyObjectOn(const GameObject& g);
    static void LinkParentBody(PhysObject& o);
    void BreakJoints();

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
    // Records of destroyed objects and joints, kept for the next ones built: a rag-doll switched on
    // at a grab then builds its limbs without touching the heap.
    std::vector<std::unique_ptr<PhysObject>> mSpareObjects;
    std::vector<std::unique_ptr<PhysJoint>> mSpareJoints;
    std::vector<PhysObject*> mWriteOrder;                               // dynamic bodies, parents first
    std::vector<std::pair<const Transform*, PhysObject*>> mByTransform; // LinkParentBodies' lookup
    ContactEvents mEvents;                                              // touching pairs and their events
    // Sync's working lists, kept from one rebuild to the next so a rebuild does not allocate:
    // the solid colliders by owning body (ordered by body, then registration), one body's
    // colliders, the rig search's nodes and parents.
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
    BodyShapes mShapes; // a body's shapes, centre of mass and inertia as they are built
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
