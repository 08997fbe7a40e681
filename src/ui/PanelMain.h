#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "ui/BasePanel.h"

class BossWanted;
class Button;
class GameObject;
class Image;
class LevelSpot;
class Text;
class Transform;

// The screen over a freshly loaded level before play: the level number, the strip of the
// current period's level spots, the worn leg skin with its place among the owned ones, and the
// settings, change-skin and more-games buttons. The player's first tap outside it starts play.
class PanelMain : public BasePanel {
public:
    void Awake() override;

    void OnClickSettings();
    void OnClickChangeSkin();
    void OnClickMoreGame();

    BossWanted* CurrentBoss() const;
    void SetCurrentBoss(BossWanted* pBoss);

    Ref<Text> mTxtLevel;
    Ref<Text> mTxtRoleIndex;
    Ref<Image> mImgLegIcon;
    Ref<Button> mBtnChangeSkin;
    Ref<Transform> mConSpots;
    Ref<Image> notificationImg;
    Ref<GameObject> mGobMoreGame;
    std::vector<Ref<LevelSpot>> mLevelSpots;
    Ref<LevelSpot> mBossLevelSpot;

protected:
    void OnOpen() override;

private:
    void InitLevel();
    void RefreshRole();

    Ref<BossWanted> mCurrentBoss;
};
