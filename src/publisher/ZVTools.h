#pragma once
#include <string>

#include "framework/Singleton.h"
#include "platform/core/Del.h"

class ZVTools : public Singleton<ZVTools> {
public:
    // The remote value of a key, empty when there is none.
    std::string ConfigValueForKey(const std::string& _key);
    Del<> onRemoteConfigHandler;
};
