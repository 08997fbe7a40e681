#pragma once
#include <string>

#include "framework/Singleton.h"

// The interstitial pacing clocks and counters, the play clock of a level and the wins since
// launch. Thresholds come from remote configuration, with defaults; each is read afresh on
// every use. Clocks are the engine's game time (scaled) in seconds. Nothing persists.
// A persistent singleton, main thread.
class ZelvoInterstitialTimer : public Singleton<ZelvoInterstitialTimer> {
public:
    float startedTime = 0;
    float gameStart = 0;
    int interstitialCount1 = 0;
    int interstitialCount2 = 0;
    int selectButtonIndex = 0;
    int unlock_index = 0;
    int playCount = 0;

    int MLevel() const;
    int XLevel() const;
    int YLevel() const;
    int Level() const;
    int IVRVShowCount() const;
    int IVIntervaTime() const;

    void StartGame();
    // Whole seconds of play since StartGame, rounded to the nearest second.
    std::string TimeDiff() const;
    void AdsStartPlayTimer();
    bool CanShowByTimeLimit() const;
    bool CanShowInterstitialPosition1(int level);
    bool canShowInterstitialPosition1SpecialStage();
    bool CanShowInterstitialPosition2();
    bool CanShowInterstitialPosition();
    int GetLevel() const { return Level(); }
    int GetIVRVShowCount() const { return IVRVShowCount(); }

    // A remote threshold: the parsed remote value (reported to analytics), else the default.
    static int RemoteInt(const char* key, int defaultValue);

private:
    bool CountPosition1();
};
