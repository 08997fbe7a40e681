/*
 * Shows what a won level brings and hands out the skin. Opening asks the player record for the
 * next skin: -1 means none is left and leads on to the next-level button, while another ID goes
 * through FinalShow and ShowGet to a claim. The free claim and a rewarded video both end in
 * OnClickNormalGet, which stores the skin. A non-zero mVideoHandle marks a video whose result is
 * still awaited; OnGetDress, OnClose and OnDestroy clear it.
 */
#include "ui/PanelWin.h"

#include <algorithm>

#include "flow/ConstFunc.h"
#include "flow/ConstStr.h"
#include "flow/GameConfig.h"
#include "flow/GameManager.h"
#include "flow/PlayerData.h"
#include "map/DelayShow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/native/Loom.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTween.h"
#include "player/PlayerController.h"
#include "publisher/ZVAdClient.h"
#include "publisher/ZViOSAdManager.h"
#include "publisher/ZelvoAnalytics.h"
#include "publisher/ZelvoInterstitialTimer.h"
#include "publisher/ZelvoUtils.h"
#include "ui/LanguageConfig.h"
#include "ui/UiSprites.h"

KL_REGISTER(PanelWin, BasePanel) {
    t.Field("mImgNewLegBG", &PanelWin::mImgNewLegBG)
        .Field("mImgNewLegBar", &PanelWin::mImgNewLegBar)
        .Field("mImgRandom", &PanelWin::mImgRandom)
        .Field("mTxtPercent", &PanelWin::mTxtPercent)
        .Field("mTxtAddPercent", &PanelWin::mTxtAddPercent)
        .Field("mGoObtain", &PanelWin::mGoObtain)
        .Field("mGoSpeedUp", &PanelWin::mGoSpeedUp)
        .Field("mGoNewEffect", &PanelWin::mGoNewEffect)
        .Field("mGoForceGet", &PanelWin::mGoForceGet)
        .Field("mBtnNormalGet", &PanelWin::mBtnNormalGet)
        .Field("mBtnAdGet", &PanelWin::mBtnAdGet)
        .Field("mDSNextBtn", &PanelWin::mDSNextBtn);
    t.Method("OnClickNormalGet", &PanelWin::OnClickNormalGet)
        .Method("OnClickAdGet", &PanelWin::OnClickAdGet)
        .Method("OnClickNextlevel", &PanelWin::OnClickNextlevel);
}

namespace {

// This and the helpers below skip an unset reference, so the panel works with parts of its layout
// missing.
void Show(const Ref<GameObject>& go, bool show) {
    if (GameObject* g = go.Get()) g->SetActive(show);
}

void ShowImage(const Ref<Image>& image, bool show) {
    if (Image* i = image.Get()) i->gameObject()->SetActive(show);
}

void ShowButton(const Ref<Button>& button, bool show) {
    if (Button* b = button.Get()) b->gameObject()->SetActive(show);
}

void SetLabel(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->text = text;
}

void SetFill(const Ref<Image>& image, float amount) {
    if (Image* i = image.Get()) i->SetFillAmount(amount);
}

} // namespace

void PanelWin::OnOpen() {
    BasePanel::OnOpen();
    // Claim buttons start hidden; the branch without a next skin never shows them, so a claim
    // cannot run with the ID -1.
    ShowGetBtn(false);
    PlayerData* data = PlayerData::Instance();
    mUnlockedRoleID = data->NextUnlockedRoleID();
    if (mUnlockedRoleID == -1) {
        // With no skin left to offer, the worn one is shown with a full bar, and the next button
        // follows after a delay of 0.5.
        SetLegImg(data->CurrentRoleID);
        ShowImage(mImgNewLegBG, true);
        ShowImage(mImgRandom, false);
        SetFill(mImgNewLegBar, 1);
        SetLabel(mTxtPercent, LanguageConfig::Lang("ToBeContinued"));
        ShowNext(0.5f);
    } else {
        SetLegImg(mUnlockedRoleID);
        // Must be set before FinalShow, which passes it on as the obtained state, and before a
        // claim, where it makes OnClickNormalGet grant the skin at once.
        mHasGet = true;
        SetFill(mImgNewLegBar, 1);
        SetLabel(mTxtPercent, LanguageConfig::Lang("NewSkin"));
        FinalShow();
    }

    const std::string won = std::to_string(data->WonLevel());
    ZelvoAnalytics* analytics = ZelvoAnalytics::Instance();
    ZelvoInterstitialTimer* pacing = ZelvoInterstitialTimer::Instance();
    analytics->EventWithEventNameAndEventAttributes("stage_success", "stage_level", won);
    analytics->LogLevelCompleteEvent(won);
    analytics->EventWithEventNameAndEventDic("stage_time",
                                             {{"stage_level", won}, {"time_long", pacing->TimeDiff()}});

    // The store-review prompt: the fourth win of the first launch, the first win of later ones.
    pacing->playCount++;
    // The count is compared for equality, so on a first launch wins 1 to 3 pass, win 4 asks, and
    // win 5 does not ask again.
    const bool first = ZelvoUtils::isFirstLogin();
    if ((first && pacing->playCount == 4) || (!first && pacing->playCount == 1))
        ZViOSAdManager::Instance()->ShowReview();
}

void PanelWin::OnClose() {
    DropVideoHandler();
    DropInterHandler();
}

// The panel can be destroyed without being closed, and the static ad events outlive it. Dropping
// twice is harmless, as a zero handle returns at once.
void PanelWin::OnDestroy() {
    DropVideoHandler();
    DropInterHandler();
}

void PanelWin::ShowNext(float pDelay) {
    if (DelayShow* next = mDSNextBtn.Get()) next->SetDelay(pDelay);
}

void PanelWin::SetLegImg(int pRoleID) {
    UiSprites::Put(mImgNewLegBar.Get(), ConstStr::PATH_LEG_PROGRESS + ConstFunc::LegBarNameOfID(pRoleID),
                   true);
    UiSprites::Put(mImgNewLegBG.Get(), ConstStr::PATH_LEG_PROGRESS + ConstFunc::LegBgNameOfID(pRoleID), true);
    Image* random = mImgRandom.Get();
    Image* bar = mImgNewLegBar.Get();
    if (!random) return;
    // Copies the sprite just put on the bar, so it has to come after both Put calls. Without a
    // sprite the image is disabled and its size left alone.
    random->sprite = bar ? bar->sprite : nullptr;
    random->SetEnabled(random->sprite != nullptr);
    if (random->sprite) random->SetNativeSize();
}

void PanelWin::ShowGetBtn(bool pShow) {
    if (!pShow) {
        ShowButton(mBtnNormalGet, false);
        ShowButton(mBtnAdGet, false);
        Show(mGoForceGet, false);
        return;
    }
    // Exactly one won level shows the free button with its mGoForceGet object, two or more show
    // the video button, and 0 shows neither.
    const int won = PlayerData::Instance()->WonLevel();
    ShowButton(mBtnNormalGet, won == 1);
    Show(mGoForceGet, won == 1);
    ShowButton(mBtnAdGet, won > 1);
}

void PanelWin::FinalShow() {
    if (mHasGet || !mHasClickedSpeedUp) ShowGet(mHasGet);
    ShowNext(0);
}

void PanelWin::ShowGet(bool pObtain) {
    ShowGetBtn(true);
    Show(mGoObtain, pObtain);
    Show(mGoSpeedUp, !pObtain);
    // The claim look swaps the background for mImgRandom; OnClickNormalGet swaps them back once
    // the skin is granted.
    ShowImage(mImgNewLegBG, false);
    ShowImage(mImgRandom, true);
    Show(mGoNewEffect, false);
    ZelvoAnalytics::Instance()->EventWithEventNameAndEventAttributes("ad_button_show", "ad_position",
                                                                     "get_new_arm");
}

// The result may be raised on the SDK's thread: it is handed to the main thread, where the
// panel (if it still exists) takes the first result of the pending video and drops the rest.
void PanelWin::OnClickAdGet() {
    ZVAdClient* ads = ZVAdClient::Instance();
    if (mVideoHandle || !ads->IsReadyVideo()) return; // one video pending at most
    // Called here on the main thread, before a result can arrive on another one and be queued
    // through Loom.
    Loom::Current();
    Ref<PanelWin> self(this);
    // Subscribed before ShowVideo, so that even a result raised during that call is caught.
    mVideoHandle = ZVAdClient::RewardVideoComplete.Subscribe([self](bool s) {
        Loom::QueueOnMainThread(
            [self, s](const std::string&) {
                if (PanelWin* panel = self.Get()) panel->OnGetDress(s);
            },
            "");
    });
    ads->ShowVideo();
}

void PanelWin::OnGetDress(bool s) {
    // If two results were queued for one video, the first clears the handle and the second stops
    // here, as does one that arrives after the panel closed.
    if (!mVideoHandle) return; // this video's result was taken already
    DropVideoHandler();
    // A failed video grants nothing, but its handle is already dropped and the button still shows,
    // so the player can try again.
    if (s) OnClickNormalGet();
}

void PanelWin::DropVideoHandler() {
    if (!mVideoHandle) return;
    ZVAdClient::RewardVideoComplete.Unsubscribe(mVideoHandle);
    mVideoHandle = 0;
}

void PanelWin::DropInterHandler() {
    if (!mInterHandle) return;
    ZVAdClient::InterAdClose.Unsubscribe(mInterHandle);
    mInterHandle = 0;
}

void PanelWin::OnClickNormalGet() {
    // Hidden before anything is granted, so a second tap cannot claim again.
    ShowGetBtn(false);
    if (!mHasGet) {
        mHasClickedSpeedUp = true;
        AddProgress();
        return;
    }
    ShowImage(mImgNewLegBG, true);
    ShowImage(mImgRandom, false);
    Show(mGoNewEffect, true);
    // The record takes the new skin first; only then is the player in the scene told to show its
    // current role.
    PlayerData::Instance()->GetNewRole(mUnlockedRoleID);
    if (PlayerController* player = GameManager::Instance()->CurPlayer.Get()) player->ShowCurrentRole();
}

void PanelWin::AddProgress() {
    PlayerData* data = PlayerData::Instance();
    const int old = data->UnlockProgress;
    SetFill(mImgNewLegBar, old * 0.01f);
    SetLabel(mTxtPercent, std::to_string(old) + "%");
    data->AddRoleProgress();
    const int now = data->UnlockProgress;
    auto config = GameConfig::Instance();
    const int perLevel = config ? config->ProgressPerLevel : 0;
    SetLabel(mTxtAddPercent, "+" + std::to_string(std::min(100 - old, perLevel)) + "%");
    mHasGet = now == 100;
    Ref<PanelWin> self(this);
    if (Image* bar = mImgNewLegBar.Get()) {
        UiTween::FillAmount(bar, now * 0.01f, 1).OnComplete([self] {
            if (self) self->FinalShow();
        });
    } else {
        FinalShow();
    }
    SetLabel(mTxtPercent, std::to_string(now) + "%");
}

void PanelWin::OnClickNextlevel() {
    ZVAdClient::Instance()->OnContinueGame();
    // No level number is passed, since the stored level has already moved on.
    GameManager::Instance()->LoadLevel();
}

void PanelWin::OnInterCloseCallback() {
    DropInterHandler();
    GameManager::Instance()->LoadLevel();
}
