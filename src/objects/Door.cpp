#include "objects/Door.h"

#include "platform/core/Reflect.h"
#include "platform/physics/Rigidbody.h"

KL_REGISTER(Door, NormalKickable) {}

void Door::AwakeInit() {
    NormalKickable::AwakeInit();
    mKickForce = 80;
    mAlwaysKickable = false;
    if (Rigidbody* body = mBody.Get()) body->SetIsKinematic(true);
}
