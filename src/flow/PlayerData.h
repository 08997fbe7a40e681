#pragma once
#include <vector>

#include "framework/StorageBase.h"

// The player's progress: the level to play next, skins worn and owned, the skin offer order and
// the progress towards the next skin. Saved under "PlayerData" after every change.
class PlayerData : public StorageBase<PlayerData> {
public:
    // The highest level: the last of the last period of five whose numbers all fit an int.
    static constexpr int kMaxLevel = 2147483645;

    int CurrentLevel = 1;
    int CurrentRoleID = 0;
    std::vector<int> UnlockedRoleIDs;
    std::vector<int> SkinIDList;
    int UnlockProgress = 0;

    bool IsFemale() const;
    // CurrentLevel + 1 (it stays at kMaxLevel), then save.
    void AddLevel();
    // The level the last win was on: CurrentLevel - 1, or CurrentLevel when it was won at the top.
    int WonLevel() const;
    void AddRoleProgress();
    // The next skin to offer, searching on from the last offer and wrapping; -1 when none.
    int NextUnlockedRoleID();
    void GetNewRole(int pRoleID);
    bool IsUnlocked(int pRoleID) const;

    void InitFirstDefault() override;
    void InitBuildDefault() override;
    // Skins the game has no such skin for are dropped, the lists hold each skin once at most,
    // and the worn skin is owned.
    void AfterLoad() override;

    int mCurUnlockedRoleID = -1;
    int mSkinDisplayIndex = -1;

private:
    bool mWonAtTop = false; // the last win was on kMaxLevel, which AddLevel cannot pass
};
