#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/EnumTable.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit.h"

class Collider;

KL_ENUM(QueryTriggerInteraction, UseGlobal, Ignore, Collide)

// How the world trades accuracy for speed. Tuned is the game's default; BulletDefaults is the
// library's own configuration (benchmark baseline).
struct PhysicsSettings {
    int solverIterations = 10;
    // Solver iterations of rag-doll limb joints' rows, when more than solverIterations (0: the
    // same). A rag-doll lying in a pile hangs on its joints: with few iterations they give a
    // little every step and its limbs creep on over the others for seconds instead of resting.
    int limbJointIterations = 0;
    // Friction at a contact point along two fixed directions across its normal, not along the
    // sliding direction alone: a body resting on a slope or a limb on another is held both ways,
    // where a single direction at rest leaves it free to creep across it.
    bool fixedFrictionAxes = false;
    float sleepLinear = 0.8f;     // m/s below which a body may sleep
    float sleepAngular = 1.0f;    // rad/s
    float sleepTime = 2.0f;       // seconds below both before it sleeps
    bool rigSelfCollision = true; // bodies of one joint-linked rig collide with each other
    bool ccdOnlyWhenFast = false; // sweep continuous bodies only when they move far for their size
    // Besides the contact ahead of a swept body (which the solver stops it at), also cut its
    // move short at the first hit: a second sweep.
    bool ccdMotionClamping = true;
    // The contact ahead of a swept body is looked for only among obstacles: fixed and kinematic
    // colliders, props and large jointed bodies (a limb through a wall, a door or a crate shows,
    // one through another rag-doll's limb not).
    bool ccdObstaclesOnly = false;
    // That sweep meets boxes by the engine's closed-form cast instead of Bullet's stepped one:
    // the same touch to within a millimetre, at a fraction of the cost.
    bool ccdClosedFormBoxes = false;
    // The engine's own faster paths, each simulating as Bullet's own would (or as near as does
    // not show): solver rows set up and solved four lanes at a time with the solver's pools
    // sized for the world ahead; rag-doll limb joints of the engine's own (knees and elbows as
    // hinges) that work out their frames once a step and leave out the rows of angle limits out
    // of reach within the step; triggers that test overlap without contact points.
    bool vectorSolver = false;
    bool limbRowsOnDemand = false;
    bool triggerOverlapOnly = false;
    bool updateSleepingAabbs = true;
    // The step's contacts and joints are sorted by island on a flat list of island numbers (the
    // same algorithm as Bullet's, so the same order) and each island's joints are found where
    // the last island's ended: the same results for less.
    bool flatIslandSort = false;
    // Broadphase: new pairs of a moved body are looked for once per step for all bodies (not at
    // each body's move), and a moving body's box is stretched ahead by this share of its size so
    // it leaves it (and the tree is updated) less often.
    bool deferredPairs = false;
    // With deferred pairs, the search goes over all moving bodies together only in a step where
    // at least this share of them left their boxes; below it (a pile settling), each body that
    // left is looked up on its own.
    float deferredPairsShare = 0;
    float boxPrediction = 0;
    // Before the solver, where each awake body would move in the step is worked out with its
    // turn (Bullet's way) or, off, for its position alone: what reads it then (the sweep ahead
    // and the box covering the move) needs where the body goes; the turn is worked out at the
    // move itself.
    bool predictTurns = true;
    float rollingFriction = 0; // resistance to rolling (m) and spinning in place, per surface
    // Coming to rest. A body touching something that moves slower than settleSpeed times the
    // sleep thresholds loses settleDamping of its velocities per second, so it stops instead
    // of creeping and rocking. A body that cannot roll (one with a box) and spins faster than
    // that while touching loses contactAngularDamping of its spin per second: a tumbling crate
    // stops after a flip or two, as a real one does, while a slow tip-over (a crate falling
    // back flat) keeps its pace and is not frozen half-way. 0 turns either off.
    float settleDamping = 0;
    float settleSpeed = 2;
    float contactAngularDamping = 0;
    // Only a body at rest counts its time towards sleep: one touching something (or held by a
    // joint) and, unless it is part of a rig, not gathering speed. A slow body in flight never
    // freezes in the air, a crate starting to tip over is not frozen on its edge, and the sleep
    // time can stay short.
    bool sleepOnlyAtRest = false;
    // Rag-doll limb joints lose this share per second of the spin of one limb against the next
    // (the give of flesh and sinew): a held rag-doll stops swinging and hangs. 0 turns it off.
    float jointDamping = 0;
    // Capsules against boxes by the engine's own closed-form test instead of Bullet's general
    // convex one: cheaper, and a capsule lying on a face rests on both ends from the start.
    bool capsuleBoxContacts = false;
    // Capsules against capsules and spheres the same way: two limbs lying side by side rest on
    // two points from the start.
    bool capsuleCapsuleContacts = false;
    // Spheres against boxes by the capsule-box test (a sphere is a capsule with no length).
    bool sphereBoxContacts = false;
    // A capsule's broadphase box is its core segment's box grown by the radius, not Bullet's
    // turned local box (wider by up to three quarters of the radius on each side for a limb
    // lying aslant): fewer pairs found whose shapes are apart, smaller boxes for every search.
    bool tightCapsuleBoxes = false;

    static PhysicsSettings BulletDefaults() { return {}; }
    static PhysicsSettings Tuned();
};

// The scene's physics queries and world settings. Queries see the world as of the last step
// plus every collider added, removed or changed since.
class Physics {
public:
    static inline bool queriesHitTriggers = true;

    // The first collider hit along the ray within maxDistance whose layer is in the mask.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = 1e30f, uint32_t layerMask = LayerMask::Everything,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = 1e30f,
                        uint32_t layerMask = LayerMask::Everything);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit>
    RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = 1e30f,
               uint32_t layerMask = LayerMask::Everything,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in a stable order.
    static std::vector<Collider*>
    OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = LayerMask::Everything,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    // Whether colliders on the two layers touch (both ways). Reset with every engine start.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static const PhysicsSettings& settings();
    // Rebuilds the world with new settings (bodies keep their poses and velocities).
    static void SetSettings(const PhysicsSettings& settings);
    // One physics step of dt seconds with its contact callbacks, outside the frame loop (tools,
    // tests, benchmarks). The engine's fixed step does the same each Time::fixedDeltaTime.
    static void Simulate(float dt);
    // How many bodies are simulated and how many of them are awake (tests, benchmarks).
    static int BodyCount();
    static int AwakeBodyCount();
    // The simulation as built, as text: its objects in the order it holds them (kind, colliders,
    // shapes, poses, mass, flags, rig, parent body), the write order and the joints. Two worlds
    // built alike read the same (tests compare how a world was built).
    static std::string WorldDigest();
    // Builds the whole world again from the components, as after a reload.
    static void RebuildWorld();
};
