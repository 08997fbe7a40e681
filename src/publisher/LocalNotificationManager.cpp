#include "publisher/LocalNotificationManager.h"

#include "platform/core/Reflect.h"

KL_REGISTER(LocalNotificationManager, MonoBehaviour) {}
