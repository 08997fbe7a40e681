#include "publisher/ZelvoAnalytics.h"

#include "platform/core/Reflect.h"

KL_REGISTER(ZelvoAnalytics, MonoBehaviour) {}

void ZelvoAnalytics::Init() {}
