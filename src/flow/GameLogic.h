#pragma once
#include <string>

#include "audio/SoundType.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class PlayerController;
class MapManager;

// One level run in the game scene: builds the map and the player from templates, wires their
// callbacks, and decides the win or the loss (once) with its delay in game time.
class GameLogic : public MonoBehaviour {
public:
    void Start() override;

    bool IsGameOver() const { return mIsGameOver; }
    void GameWin(float pDelay);
    void GameLose(float pDelay);
    void HostageDie();
    void GameOver();
    void GameContinue();
    void DelayWin();
    void DelayLose();
    // The native advertising SDK's message that a rewarded video finished.
    void onRewardedComplete(const std::string& ret);

    Ref<PlayerController> Player;
    Ref<MapManager> Map;
    bool mIsGameOver = false;
    bool mHostageDie = false;

private:
    bool BuildLevelRun();
    void Decide(void (GameLogic::*pShow)(), float pDelay);
    void InstallCallbacks();
    void PlayResult(SoundType pJingle);
};
