#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "ui/BasePanel.h"

class BossWanted;
class Button;
class GameObject;
class Image;
class Text;

// The in-game HUD: the cross-hair in three looks, the enemies left in the room or the hint to go
// on, the red hit flash, double and triple kill badges, the bullet-time bar with its tap hint,
// the tutorial arrow of the first level and the debug button of debug builds. Opened on the
// first tap of a level and kept open during play. The flash and the kill badges wait in game
// time (bullet time stretches them); the bullet-time bar fills in real time.
class PanelGame : public BasePanel {
public:
    void Awake() override;

    // The level start: analytics and the interstitial pacing's play clock.
    void StartGame();
    // Shows or hides the cross-hair container; both looks are hidden either way.
    void ShowCross(bool pShow);
    // Locked look when aiming at something grabbable, forbidden look otherwise.
    void SetCrossLocked(bool pLocked);
    // The first level's arrow towards the enemy; cam is 1000 x (x, y) of the camera's forward.
    void ArrowTargetEnemy(bool pLocked, Vector2 cam);
    // Flashes the hit mask for 0.1 s of game time after the last hit.
    void HitBlink();
    // Enemies left in the room; pIsLast when the room is the level's last.
    void UpdateEnemyCount(int pEnemyCount, bool pIsLast);
    // Fills the bullet-time bar over pSeconds of real time and shows the tap hint.
    void StartBTCounter(float pSeconds);
    void EndBTCounter();
    // The debug button: opens the debug panel.
    void OnClickDebug();
    // Takes the boss badge down, when there is one.
    void TakeBoss();
    // The player's hit points as hearts under the enemy count: pMax sockets, pHP of them full;
    // a heart lost since the last call pops as it empties.
    void SetHitPoints(int pHP, int pMax);
    // The top of the HUD (enemy count or hint, hearts); hidden while a result panel covers play.
    void ShowHud(bool pShow);

    Ref<GameObject> mGoHitMask;
    Ref<GameObject> mGoEnemyCount;
    Ref<GameObject> mGoToNextRoom;
    Ref<GameObject> mGoBTIndicator;
    Ref<GameObject> mGoTap;
    Ref<Button> mBtnDebug;
    Ref<Text> mTxtEnemyCount;
    Ref<Image> mImgBTBar;
    Ref<GameObject> mConCross;
    Ref<GameObject> mGoLocked;
    Ref<GameObject> mGoForbbiden;
    Ref<GameObject> mGoArrow;
    Ref<GameObject> mDoubleKillFx;
    Ref<GameObject> mTribleKillFx;
    Ref<GameObject> mGoHearts;
    Ref<GameObject> mGoHud;

    Ref<BossWanted> mBoss;
    int mMultiKillCount = -1;
    int mMultiKillMax = 0;
    int mShownHP = -1;

protected:
    void OnOpen() override;

private:
    void HideHit();
    void startRecordMultiKillFx(int pEnemyCount);
    void showMultiKillFx();
    void hideMultiKillFx();
};
