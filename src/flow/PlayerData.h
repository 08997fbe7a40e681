#pragma once
#include <vector>

#include "framework/StorageBase.h"

// The player's progress: the level to play next, skins worn and owned, the skin offer order and
// the progress towards the next skin. Saved under "PlayerData" after every change.
class PlayerData : public StorageBase<PlayerData> {
public:
    int CurrentLevel = 1;
    int CurrentRoleID = 0;
    std::vector<int> UnlockedRoleIDs;
    std::vector<int> SkinIDList;
    int UnlockProgress = 0;

    bool IsFemale() const;
    void AddLevel();
    void AddRoleProgress();
    // The next skin to offer, searching on from the last offer and wrapping; -1 when none.
    int NextUnlockedRoleID();
    void GetNewRole(int pRoleID);
    bool IsUnlocked(int pRoleID) const;

    void InitFirstDefault() override;
    void InitBuildDefault() override;

    int mCurUnlockedRoleID = -1;
    int mSkinDisplayIndex = -1;
};
