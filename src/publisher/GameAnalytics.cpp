/*
 * Keeps the service's keys and registers both components with the reflection layer; an empty key
 * only draws a warning, so IsInitialized turns true whether or not HasKeys does.
 */
#include "publisher/GameAnalytics.h"

#include "platform/core/Debug.h"
#include "platform/core/Reflect.h"
#include "publisher/GA_SpecialEvents.h"

KL_REGISTER(GameAnalytics, MonoBehaviour) {
    t.Field("SettingsBuild", &GameAnalytics::SettingsBuild);
}
KL_REGISTER(GA_SpecialEvents, MonoBehaviour) {}

void GameAnalytics::Initialize(const std::string& gameKey, const std::string& secretKey) {
    mGameKey = gameKey;
    mSecretKey = secretKey;
    mInitialized = true;
    if (!HasKeys()) Debug::LogWarning("GameAnalytics keys are not set in the publisher settings");
    Debug::LogDebug("GameAnalytics initialised, build {}", SettingsBuild);
}
