#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bot/HumanStyle.h"
#include "platform/core/Del.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

class GameLogic;
class NormalKickable;
class Role;
class Room;
class Transform;

// How one level went for the bot.
struct LevelResult {
    int level = 0;
    std::string result; // "won", "lost" or "timeout"
    float seconds = 0;  // game time from the level's start to its decision
    int kicks = 0;      // grabs that started (each ends in a kick or a throw)
    int throws = 0;     // held items thrown
};

// How often the human-like bot won one level over its seeds.
struct TrialResult {
    int level = 0;
    int won = 0;
    int played = 0;
};

// A bot that plays through the pointer, as a finger would: taps the main panel away, drags the
// cross-hair onto the best target (the nearest available enemy it can see without a hostage in
// the way, else an active swing anchor) and releases, waits out walks and cool-downs, taps
// through ads and the win panel, and restarts a lost level a few times. A holdable item in sight
// is taken once and thrown at an enemy. It lives on a persistent object and decides each frame's
// pointer in LateUpdate, for the next frame to read.
//
// Played as a human (PlayAsHuman) it reacts late, aims by an uneven flick and finger drift,
// lets go once it sees the cross-hair lock, and knows of no enemy out of view: with none in
// sight it drags the view round the room to look for one. RunTrials plays a run of levels once
// per seed each, from fresh loads, and reports each level's wins (both in AutoPlayerHuman.cpp).
class AutoPlayer : public MonoBehaviour {
public:
    // A persistent bot playing pLevels levels, then asking the engine to quit (status 1 when a
    // level was not won).
    static AutoPlayer* Create(int pLevels);

    void LateUpdate() override;

    // The human-like style, seeded, instead of the perfect aim.
    void PlayAsHuman(uint32_t pSeed);
    // Levels pFirst .. pFirst + pLevels - 1, each once per seed 1 .. pSeeds (one attempt each).
    void RunTrials(int pFirst, int pLevels, int pSeeds);

    Del<const LevelResult&> DelLevelDone;
    Del<const TrialResult&> DelTrialDone;
    // Raised (in LateUpdate) when a result panel offers no button to tap and the bot loads the
    // level itself, so a recording can replay that step.
    Del<> DelDirectLoad;
    int LevelsToPlay = 1;
    float LevelTimeLimit = 240; // game seconds per attempt
    int AttemptsPerLevel = 3;

    int LevelsWon() const { return mWon; }
    int LevelsPlayed() const { return mPlayed; }
    // Grabs started in the current level run.
    int Kicks() const { return mKicks; }
    // Releases made with the cross-hair on the chosen target.
    int Releases() const { return mReleases; }

private:
    enum class Phase { Idle, Aiming, Searching, Settling };

    void OnNewRun(GameLogic* pGame);
    bool HandlePanels();
    void Play();
    void Finish(const std::string& pResult);
    void Tap(Vector2 pPos);
    bool TapButton(GameObject* pPanel, const char* pMethod, const char* pNamePart);
    void WaitForButton(const char* pNamePart);
    Transform* ChooseTarget() const;
    Transform* EnemyTarget(const std::vector<Role*>& pEnemies) const;
    std::vector<Role*> EnemiesByDistance(Room* pRoom) const;
    bool FoesLeft() const;
    Transform* BombAmong(Room* pRoom) const;
    Transform* HoldableInSight(Room* pRoom) const;
    bool InView(Vector3 pPoint) const;
    bool CrossOn(Transform* pTarget) const;
    void HumanAimStep(Transform* pTarget, Vector2 pErr);
    void StartSearch();
    void SearchStep();
    void MoveFinger();
    void StartTrial();
    void NextTrial(bool pWon);
    bool CanSee(Transform* pTarget, Vector3 pAimPoint, bool pAsAimed) const;
    void StartAim(Transform* pTarget);
    void AimStep();
    void Release(bool pOnTarget);
    void Done();

    Ref<GameLogic> mGame;
    Ref<Transform> mTarget;
    Phase mPhase = Phase::Idle;
    int mLevel = 0;
    int mAttempt = 0;
    int mKicks = 0;
    int mReleases = 0;
    int mPlayed = 0;
    int mWon = 0;
    double mStartTime = 0;
    int64_t mStartFrame = 0;
    bool mReported = false;
    bool mFinished = false;
    long long mBusyUntil = 0; // frame before which the bot only waits
    // The aim: where the press went down, the view then, the measured gain per pixel.
    Vector2 mPressPos;
    Vector2 mPointer;
    Vector2 mViewAtPress; // x = yaw, y = elevation, degrees
    Vector2 mGain;
    int mAimFrames = 0;
    int mButtonWaits = 0;
    int mThrows = 0;
    std::vector<Ref<NormalKickable>> mTaken; // holdable items already taken in this run

    std::unique_ptr<HumanStyle> mHuman; // none: the perfect bot
    long long mReactAt = -1;            // the frame the human acts on what it saw
    int mLockedFrames = 0;
    int mConfirmFrames = 0;
    float mThrowTolerance = 0;
    // The look around: the rooms searched, the yaw the view turns to, an enemy it came upon.
    Ref<Room> mSearchRoom;
    int mSearches = 0;
    float mLookYaw = 0;
    Ref<Transform> mSpotted;
    long long mSpottedAt = -1;

    int mTrialLevel = 0; // 0: no trials
    int mTrialLast = 0;
    int mTrialSeeds = 0;
    int mTrialSeed = 0;
    int mTrialWins = 0;
    bool mTrialLoading = false;
    bool mTrialStarted = false;
};
