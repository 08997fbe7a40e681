/*
 * Runs the panel shown after a failed level. OnOpen puts it in its revive form and sends the
 * failure events; HideReborn swaps the revive button for the restart one. Reviving keeps the level
 * and closes the panel, while restarting and declining both call OnContinueGame and then load the
 * level again. DropHandlers is the shared clean-up of the two ad subscriptions.
 */
#include "ui/PanelLose.h"

#include "flow/GameManager.h"
#include "flow/PlayerData.h"
#include "map/DelayShow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "player/PlayerController.h"
#include "publisher/ZVAdClient.h"
#include "publisher/ZelvoAnalytics.h"
#include "publisher/ZelvoInterstitialTimer.h"

KL_REGISTER(PanelLose, BasePanel) {
    t.Field("mBtnReborn", &PanelLose::mBtnReborn)
        .Field("mBtnRestart", &PanelLose::mBtnRestart)
        .Field("mDSNoBtn", &PanelLose::mDSNoBtn);
    t.Method("HideReborn", &PanelLose::HideReborn)
        .Method("OnCLickReborn", &PanelLose::OnCLickReborn)
        .Method("OnClickRestart", &PanelLose::OnClickRestart)
        .Method("OnClickNo", &PanelLose::OnClickNo);
}

namespace {

void ShowButton(const Ref<Button>& button, bool show) {
    if (Button* b = button.Get()) b->gameObject()->SetActive(show);
}

} // namespace

void PanelLose::OnOpen() {
    BasePanel::OnOpen();
    // Both buttons are set on each opening, because HideReborn may have swapped them the time
    // before.
    ShowButton(mBtnReborn, true);
    ShowButton(mBtnRestart, false);
    if (DelayShow* no = mDSNoBtn.Get()) no->SetDelay(0);
    // CurrentLevel is the lost level itself, with no correction, unlike in the win panel, where it
    // has already moved on.
    const std::string lost = std::to_string(PlayerData::Instance()->CurrentLevel);
    ZelvoAnalytics* analytics = ZelvoAnalytics::Instance();
    analytics->EventWithEventNameAndEventAttributes("stage_failure", "stage_level", lost);
    analytics->LogLevelFailedEvent(lost);
    analytics->EventWithEventNameAndEventAttributes("ad_button_show", "ad_position", "failure_reborn");
}

void PanelLose::OnClose() {
    DropHandlers();
}

void PanelLose::OnDestroy() {
    DropHandlers();
}

// A handle of 0 means no subscription. Resetting both makes repeated calls harmless, as when
// OnClose is followed by OnDestroy.
void PanelLose::DropHandlers() {
    if (mVideoHandle) ZVAdClient::RewardVideoComplete.Unsubscribe(mVideoHandle);
    if (mInterHandle) ZVAdClient::InterAdClose.Unsubscribe(mInterHandle);
    mVideoHandle = 0;
    mInterHandle = 0;
}

void PanelLose::HideReborn() {
    ShowButton(mBtnReborn, false);
    ShowButton(mBtnRestart, true);
    if (DelayShow* no = mDSNoBtn.Get()) no->Hide();
}

void PanelLose::OnCLickReborn() {
    if (PlayerController* player = GameManager::Instance()->CurPlayer.Get()) player->Reborn();
    Close();
    // Play goes on in the same level, so the play clock is started here as at a level start.
    ZelvoInterstitialTimer::Instance()->StartGame();
}

void PanelLose::OnClickRestart() {
    ZVAdClient::Instance()->OnContinueGame();
    GameManager::Instance()->LoadLevel();
}

void PanelLose::OnClickNo() {
    // Differs from OnClickRestart only in this event; the time is read before the level is loaded
    // again.
    ZelvoAnalytics::Instance()->EventWithEventNameAndEventDic(
        "stage_time", {{"stage_level", std::to_string(PlayerData::Instance()->CurrentLevel)},
                       {"time_long", ZelvoInterstitialTimer::Instance()->TimeDiff()}});
    ZVAdClient::Instance()->OnContinueGame();
    GameManager::Instance()->LoadLevel();
}

void PanelLose::OnInterCloseCallback() {
    DropHandlers();
    GameManager::Instance()->LoadLevel();
}

void PanelLose::OnRebborn(bool s) {
    DropHandlers();
    if (s) OnCLickReborn();
}
