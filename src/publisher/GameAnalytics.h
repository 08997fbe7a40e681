#pragma once
#include <string>

#include "platform/core/MonoBehaviour.h"

// The analytics service's client object: its build string and its initialisation with the
// game's keys. The keys are kept for the service and never logged. This build links no
// service library, so nothing is sent.
class GameAnalytics : public MonoBehaviour {
public:
    std::string SettingsBuild;

    void Initialize(const std::string& gameKey, const std::string& secretKey);
    bool IsInitialized() const { return mInitialized; }
    bool HasKeys() const { return !mGameKey.empty() && !mSecretKey.empty(); }

private:
    bool mInitialized = false;
    std::string mGameKey;
    std::string mSecretKey;
};
