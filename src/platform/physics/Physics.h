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

// How the world trades accuracy for speed. The game runs Tuned(); BulletDefaults() is the
// library's configuration as it comes, the reference world of the physics benchmark.
struct PhysicsSettings {
    // The solver. Its passes over every row per step, and over rag-doll limb joints' rows when
    // more (0: as many): a rag-doll lying in a pile hangs on its joints, and with few passes they
    // give a little every step, so its limbs creep on over the others instead of resting.
    int solverIterations = 10;
    int limbJointIterations = 0;
    // Friction at a contact point along two fixed directions across its normal, not along the
    // sliding direction alone: a body resting on a slope or a limb on another is held both ways,
    // where a single direction at rest leaves it free to creep across it.
    bool fixedFrictionAxes = false;
    // The engine's own solver paths, each solving as Bullet's own does (tests compare them row
    // by row): rows set up and solved four lanes at a time with pools sized for the world ahead;
    // rag-doll limb joints of its own (knees and elbows as hinges) that work out their frames
    // once a step and leave out the rows of angle limits out of reach within the step; islands
    // sorted on a flat list of island numbers.
    bool vectorSolver = false;
    bool limbRowsOnDemand = false;
    bool flatIslandSort = false;

    // Sleep: a body slower than sleepLinear (m/s) and sleepAngular (rad/s) for sleepTime (s) is
    // ready to sleep, and sleeps with its island. With sleepOnlyAtRest only a body at rest counts
    // its time: one touching something (or part of a rig) and, outside a rig, not gathering
    // speed. A slow body in flight never freezes in the air, a crate starting to tip over is not
    // frozen on its edge, and the sleep time can stay short.
    float sleepLinear = 0.8f;
    float sleepAngular = 1.0f;
    float sleepTime = 2.0f;
    bool sleepOnlyAtRest = false;

    // Coming to rest. Round bodies resist rolling and spinning in place by rollingFriction (m, per
    // surface). A body touching something and slower than settleSpeed times the sleep thresholds
    // loses settleDamping of its velocities per second (1/s), so it stops instead of creeping and
    // rocking. A body that cannot roll (one with a box) and spins faster than that while touching
    // loses contactAngularDamping of its spin per second (1/s): a tumbling crate stops after a
    // flip or two while a slow tip-over keeps its pace. Rag-doll limb joints take jointDamping
    // (1/s) of the spin of one limb against the next per second, the give of flesh and sinew: a
    // held rag-doll stops swinging and hangs. 0 turns each off.
    float rollingFriction = 0;
    float settleDamping = 0;
    float settleSpeed = 2;
    float contactAngularDamping = 0;
    float jointDamping = 0;

    // Contacts. Whether the bodies of one joint-linked rig collide with each other. Capsules
    // against boxes, capsules against capsules and spheres, and spheres against boxes by the
    // engine's own closed-form tests instead of Bullet's general convex one: cheaper, and a limb
    // lying on a face or along another rests on two points from the start.
    bool rigSelfCollision = true;
    bool capsuleBoxContacts = false;
    bool capsuleCapsuleContacts = false;
    bool sphereBoxContacts = false;

    // Bullet's own code for the steps where the engine has a faster way to the same simulation
    // (or one as near as does not show). Off (the game's way): continuous bodies are swept only
    // when they move farther in a step than their thinnest half extent, only at obstacles (fixed
    // and kinematic colliders, props, jointed bodies of 1.2 m and more), boxes met in closed
    // form, and without Bullet's second sweep that also cuts the move short at the first hit (the
    // solver already stops it at the contact ahead); the move ahead before the solver leaves the
    // turn out; capsules' broadphase boxes fit the shape; sleeping bodies' boxes are left as they
    // are; new pairs are found once a step for every moved body, their boxes stretched ahead by
    // half their size; triggers test overlap without contact points.
    bool bulletPaths = true;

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
