#include "flow/PlayerData.h"

#include <algorithm>

#include "flow/GameConfig.h"
#include "platform/core/Reflect.h"

KL_REGISTER(PlayerData, Reflected) {
    t.Field("CurrentLevel", &PlayerData::CurrentLevel)
        .Field("CurrentRoleID", &PlayerData::CurrentRoleID)
        .Field("UnlockedRoleIDs", &PlayerData::UnlockedRoleIDs)
        .Field("SkinIDList", &PlayerData::SkinIDList)
        .Field("UnlockProgress", &PlayerData::UnlockProgress)
        .Field("mCurUnlockedRoleID", &PlayerData::mCurUnlockedRoleID)
        .Field("mSkinDisplayIndex", &PlayerData::mSkinDisplayIndex);
}

bool PlayerData::IsUnlocked(int pRoleID) const {
    return std::find(UnlockedRoleIDs.begin(), UnlockedRoleIDs.end(), pRoleID) != UnlockedRoleIDs.end();
}

bool PlayerData::IsFemale() const {
    auto config = GameConfig::Instance();
    if (!config) return false;
    const auto& f = config->FemaleRoles;
    return std::find(f.begin(), f.end(), CurrentRoleID) != f.end();
}

void PlayerData::AddLevel() {
    CurrentLevel++;
    Save();
}

void PlayerData::AddRoleProgress() {
    auto config = GameConfig::Instance();
    UnlockProgress = std::min(UnlockProgress + (config ? config->ProgressPerLevel : 0), 100);
    Save();
}

int PlayerData::NextUnlockedRoleID() {
    if (mSkinDisplayIndex == -1) mSkinDisplayIndex = 0;
    mCurUnlockedRoleID = -1;
    const int n = static_cast<int>(SkinIDList.size());
    for (int i = 0; i < n; ++i) {
        int j = (i + mSkinDisplayIndex) % n;
        if (IsUnlocked(SkinIDList[j])) continue;
        mCurUnlockedRoleID = SkinIDList[j];
        mSkinDisplayIndex = j;
        break;
    }
    Save();
    return mCurUnlockedRoleID;
}

void PlayerData::GetNewRole(int pRoleID) {
    if (!IsUnlocked(pRoleID)) UnlockedRoleIDs.push_back(pRoleID);
    CurrentRoleID = pRoleID;
    UnlockProgress = 0;
    Save();
}

// An empty default list would leave the first skin undefined; the player then wears skin 0
// and owns nothing, as a record rebuilt from constructor defaults does.
void PlayerData::InitFirstDefault() {
    auto config = GameConfig::Instance();
    if (!config || config->DefaultRoleList.empty()) return;
    SkinIDList = config->DefaultRoleList;
    UnlockedRoleIDs.push_back(config->DefaultRoleList.front());
    CurrentRoleID = SkinIDList.front();
}

void PlayerData::InitBuildDefault() {
    auto config = GameConfig::Instance();
    if (config) SkinIDList = config->DefaultRoleList;
}
