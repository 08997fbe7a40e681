/*
 * Starts the level scene and works out by arithmetic where a level falls in the sequence: its
 * template, the bounds of its period and its boss icon. Queries that take a level turn -1 into the
 * saved current level first. Period bounds round to multiples of five, with fixed answers below
 * level 1, and the icon follows from the rounded end.
 */
#include "flow/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "flow/GameConfig.h"
#include "flow/PlayerData.h"
#include "framework/TimerManager.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneManager.h"

KL_REGISTER(GameManager, MonoBehaviour) {}

namespace {
int ToInt(int64_t pValue) {
    return static_cast<int>(
        std::clamp<int64_t>(pValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

void GameManager::LoadLevel() {
    // Timers go first, so a callback pending from the old run cannot fire into the new scene.
    TimerManager::Instance()->ClearAll();
    SceneManager::LoadScene("Game");
}

int GameManager::ResolveLevel(int pLevel) {
    return pLevel == -1 ? PlayerData::Instance()->CurrentLevel : pLevel;
}

std::string GameManager::GetLevelTemplateName() const {
    auto config = GameConfig::Instance();
    if (!config) return {};
    const int level = PlayerData::Instance()->CurrentLevel;
    const int guides = static_cast<int>(config->LevelGuides.size());
    const int names = static_cast<int>(config->LevelNames.size());
    if (level < 1) return {};
    if (level <= guides) return config->LevelGuides[level - 1];
    if (names == 0) return {};
    // Names repeat once the guides are used up: with 3 guides and 10 names, levels 4 and 14 both
    // give index 0.
    return config->LevelNames[(level - guides - 1) % names];
}

// Worked in 64 bits: the cycle's bound past the largest int reads as the largest int.
int GameManager::GetFirstNumOfCycle(int pNum, int pOffsetNum, int pCycleLength) {
    const int64_t m = int64_t{pNum} - pOffsetNum, c = pCycleLength;
    // An exact multiple belongs to the cycle it ends, hence the step back: with length 5 and
    // offset 0, both 7 and 10 give 6.
    return ToInt(pOffsetNum + c * (m / c - (m % c == 0 ? 1 : 0)) + 1);
}

int GameManager::GetLastNumOfCycle(int pNum, int pOffsetNum, int pCycleLength) {
    const int64_t m = int64_t{pNum} - pOffsetNum, c = pCycleLength;
    return ToInt(pOffsetNum + c * (m / c + (m % c != 0 ? 1 : 0)));
}

int GameManager::GetStartLevelOfPeriod(int pLevel) const {
    int p = ResolveLevel(pLevel);
    return p < 1 ? 1 : GetFirstNumOfCycle(p, 0, 5);
}

int GameManager::GetEndLevelOfPeriod(int pLevel) const {
    int p = ResolveLevel(pLevel);
    return p < 1 ? 3 : GetLastNumOfCycle(p, 0, 5);
}

int GameManager::GetLevelPeriod(int pLevel) const {
    return ResolveLevel(pLevel) < 1 ? 3 : 5;
}

bool GameManager::IsFirstMeetBossLevel(int pLevel) const {
    int p = ResolveLevel(pLevel);
    return p < 1 ? (p - (p / 3) * 3 == 1) : (p % 5 == 1);
}

bool GameManager::IsBossLevel(int) const {
    return false;
}

std::string GameManager::GetBossIconName(int pLevel) const {
    static const char* kNames[9] = {"Boss_Jail",   "Boss_Office", "Boss_Road",   "Boss_Hospital", "Boss_Home",
                                    "Boss_School", "Boss_Road",   "Boss_Police", "Boss_Home"};
    int end = GetEndLevelOfPeriod(pLevel);
    if (end <= 0) return "Boss_Office";
    // Levels 1 to 5 end at 5 and take index 1; levels 41 to 45 wrap to index 0.
    return kNames[(end / 5) % 9];
}
