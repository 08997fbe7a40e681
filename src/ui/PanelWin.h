#pragma once
#include "platform/core/Ref.h"
#include "publisher/ZVStaticEvent.h"
#include "ui/BasePanel.h"

class Button;
class DelayShow;
class GameObject;
class Image;
class Text;

// The win panel: reports the win, offers the next skin not yet owned (free after the first
// level, for a rewarded video after later ones), counts wins towards the store-review prompt
// and leads on to the next level. The stored level has already been advanced when it opens.
// A video claim holds one subscription at most, dropped when the panel closes or goes, so one
// video grants one claim and a late result never reaches a destroyed panel.
class PanelWin : public BasePanel {
public:
    void OnDestroy() override;

    void OnClickNormalGet();
    void OnClickAdGet();
    void OnClickNextlevel();
    void OnInterCloseCallback();

    Ref<Image> mImgNewLegBG;
    Ref<Image> mImgNewLegBar;
    Ref<Image> mImgRandom;
    Ref<Text> mTxtPercent;
    Ref<Text> mTxtAddPercent;
    Ref<GameObject> mGoObtain;
    Ref<GameObject> mGoSpeedUp;
    Ref<GameObject> mGoNewEffect;
    Ref<GameObject> mGoForceGet;
    Ref<Button> mBtnNormalGet;
    Ref<Button> mBtnAdGet;
    Ref<DelayShow> mDSNextBtn;
    int mUnlockedRoleID = -1;
    bool mHasGet = false;
    bool mHasClickedSpeedUp = false;

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    void ShowGetBtn(bool pShow);
    void SetLegImg(int pRoleID);
    void FinalShow();
    void ShowGet(bool pObtain);
    void AddProgress();
    void OnGetDress(bool s);
    void DropVideoHandler();
    void DropInterHandler();
    void ShowNext(float pDelay);

    ZVStaticEvent<bool>::Handle mVideoHandle = 0;
    ZVStaticEvent<>::Handle mInterHandle = 0;
};
