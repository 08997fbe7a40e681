/*
 * Registers the two swing points as fields that data must supply.
 */
#include "objects/Transbeam.h"

#include "platform/core/Reflect.h"

KL_REGISTER(Transbeam, MonoBehaviour) {
    t.Field("StartPos", &Transbeam::StartPos).Required().Field("EndPos", &Transbeam::EndPos).Required();
}
