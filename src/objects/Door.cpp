/*
 * Turns the base prop into a still obstacle that carves the navigation mesh, and on a kick lets
 * the base class launch the body before switching the obstacle off.
 */
#include "objects/Door.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Rigidbody.h"

KL_REGISTER(Door, NormalKickable) {
    Door::Describe(t);
}

namespace {
constexpr int kDoorStrikes = 2;
}

void Door::Describe(TypeBuilder<Door>& t) {
    t.Check([](const Door& d, LoadContext& ctx) {
        if (d.GetComponent<NavMeshObstacle>()) return true;
        return ctx.Fail("a door needs a NavMeshObstacle on its object to block the way until kicked");
    });
}

Door::Door() {
    mKickForce = 80;
    // With this off, the base class records the first kick, so HasBeenKicked turns true and stays
    // true.
    mAlwaysKickable = false;
}

void Door::AwakeInit() {
    // The base must run first: it makes the body dynamic and sets five strikes, and the lines
    // below overwrite both.
    NormalKickable::AwakeInit();
    mObstacle = GetComponent<NavMeshObstacle>();
    if (NavMeshObstacle* obstacle = mObstacle.Get()) {
        obstacle->carving = true;
        obstacle->carveOnlyStationary = true;
        obstacle->carvingTimeToStationary = CARVE_STATIONARY_TIME;
    }
    if (Rigidbody* body = mBody.Get()) body->SetIsKinematic(true);
    SetHittableCount(kDoorStrikes);
}

void Door::Kicked(Transform* pKickerTrans) {
    NormalKickable::Kicked(pKickerTrans);
    if (NavMeshObstacle* obstacle = mObstacle.Get()) obstacle->SetEnabled(false);
}
