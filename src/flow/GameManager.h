#pragma once
#include <string>

#include "framework/D_MonoSingleton.h"
#include "platform/core/Ref.h"

class GameLogic;
class PlayerController;
class MapManager;

// The persistent game manager: the current level run's objects (null once they are destroyed
// by a reload, until the next level run replaces them) and the level sequence.
class GameManager : public D_MonoSingleton<GameManager> {
public:
    Ref<GameLogic> CurGame;
    Ref<PlayerController> CurPlayer;
    Ref<MapManager> CurMap;

    // Clears every timer, then loads the scene "Game" at the end of this frame.
    void LoadLevel();

    // The level template name for CurrentLevel; empty when no template exists for it.
    std::string GetLevelTemplateName() const;
    // Each takes -1 for the current level.
    int GetStartLevelOfPeriod(int pLevel = -1) const;
    int GetEndLevelOfPeriod(int pLevel = -1) const;
    int GetLevelPeriod(int pLevel = -1) const;
    bool IsFirstMeetBossLevel(int pLevel = -1) const;
    bool IsBossLevel(int pLevel = -1) const;
    std::string GetBossIconName(int pLevel = -1) const;

private:
    static int ResolveLevel(int pLevel);
    static int GetFirstNumOfCycle(int pNum, int pOffsetNum, int pCycleLength);
    static int GetLastNumOfCycle(int pNum, int pOffsetNum, int pCycleLength);
};
