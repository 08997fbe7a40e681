/*
 * Turns the object a little each frame while IsActive, in proportion to deltaTime: a Speed of 90
 * gives 1.5 degrees in a sixtieth of a second.
 */
#include "player/AutoRotate.h"

#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

KL_REGISTER(AutoRotate, MonoBehaviour) {
    t.Field("IsActive", &AutoRotate::IsActive).Field("Speed", &AutoRotate::Speed);
}

void AutoRotate::Update() {
    if (IsActive) transform()->Rotate(Speed * Time::deltaTime, Space::Self);
}

void AutoRotate::FixedToAngle(const Vector3& pAngle) {
    transform()->SetLocalEulerAngles(pAngle);
}
