#include "publisher/ZVTools.h"

#include "platform/core/Reflect.h"

KL_REGISTER(ZVTools, MonoBehaviour) {}

std::string ZVTools::ConfigValueForKey(const std::string&) { return {}; }
