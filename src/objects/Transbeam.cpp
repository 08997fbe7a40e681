#include "objects/Transbeam.h"

#include "platform/core/Reflect.h"

KL_REGISTER(Transbeam, MonoBehaviour) {
    t.Field("StartPos", &Transbeam::StartPos).Field("EndPos", &Transbeam::EndPos);
}
