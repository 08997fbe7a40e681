/*
 * Turns calls from the running game into changes of the HUD's objects, leaving delayed steps to
 * Invoke timers and tweens. The hit flash and the kill badge cancel and set their timer again, so
 * the wait runs from the newest event. Enemy counts also feed the kill counter, which compares a
 * count with the one before; hit points are compared with the last shown value in the same way.
 */
#include "ui/PanelGame.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "flow/GameConfig.h"
#include "flow/PlayerData.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTween.h"
#include "publisher/ZelvoAnalytics.h"
#include "publisher/ZelvoInterstitialTimer.h"
#include "ui/BossWanted.h"
#include "ui/PanelDebug.h"
#include "ui/UIManager.h"

KL_REGISTER(PanelGame, BasePanel) {
    t.Field("mGoHitMask", &PanelGame::mGoHitMask)
        .Field("mGoEnemyCount", &PanelGame::mGoEnemyCount)
        .Field("mGoToNextRoom", &PanelGame::mGoToNextRoom)
        .Field("mGoBTIndicator", &PanelGame::mGoBTIndicator)
        .Field("mGoTap", &PanelGame::mGoTap)
        .Field("mBtnDebug", &PanelGame::mBtnDebug)
        .Field("mTxtEnemyCount", &PanelGame::mTxtEnemyCount)
        .Field("mImgBTBar", &PanelGame::mImgBTBar)
        .Field("mConCross", &PanelGame::mConCross)
        .Field("mGoLocked", &PanelGame::mGoLocked)
        .Field("mGoForbbiden", &PanelGame::mGoForbbiden)
        .Field("mGoArrow", &PanelGame::mGoArrow)
        .Field("mDoubleKillFx", &PanelGame::mDoubleKillFx)
        .Field("mTribleKillFx", &PanelGame::mTribleKillFx)
        .Field("mGoHearts", &PanelGame::mGoHearts)
        .Field("mGoHud", &PanelGame::mGoHud)
        .Field("mBoss", &PanelGame::mBoss);
    t.Method("OnClickDebug", &PanelGame::OnClickDebug);
}

namespace {

// An unset reference is skipped, so a layout may lack any of these parts.
void Show(const Ref<GameObject>& go, bool show) {
    if (GameObject* g = go.Get()) g->SetActive(show);
}

// Centre-to-centre distance of two hearts, in canvas units.
constexpr float kHeartStep = 84;

} // namespace

// The boss badge is not set in the layout; a badge placed under the panel is taken.
void PanelGame::Awake() {
    if (!mBoss) mBoss = GetComponentInChildren<BossWanted>(true);
    Button* debug = mBtnDebug.Get();
    if (!debug) return;
    // The handler tests a Ref instead of holding a bare this, so a click after the panel is gone
    // does nothing.
    Ref<PanelGame> self(this);
    debug->onClick.Subscribe([self] {
        if (self) self->OnClickDebug();
    });
    auto config = GameConfig::Instance();
    debug->gameObject()->SetActive(config && config->IsDebug);
}

void PanelGame::OnOpen() {
    BasePanel::OnOpen();
    Show(mGoBTIndicator, false);
}

void PanelGame::OnClickDebug() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI<PanelDebug>();
}

void PanelGame::StartGame() {
    const std::string level = std::to_string(PlayerData::Instance()->CurrentLevel);
    ZelvoAnalytics::Instance()->EventWithEventNameAndEventAttributes("stage_start", "stage_level", level);
    ZelvoAnalytics::Instance()->LogLevelStartedEvent(level);
    ZelvoInterstitialTimer::Instance()->StartGame();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGMusic(SoundType::Music_Play, 1);
}

void PanelGame::ShowCross(bool pShow) {
    Show(mConCross, pShow);
    Show(mGoLocked, false);
    Show(mGoForbbiden, false);
}

void PanelGame::SetCrossLocked(bool pLocked) {
    Show(mGoLocked, pLocked);
    Show(mGoForbbiden, !pLocked);
}

void PanelGame::ArrowTargetEnemy(bool pLocked, Vector2 cam) {
    GameObject* arrow = mGoArrow.Get();
    if (!arrow) return;
    if (PlayerData::Instance()->CurrentLevel >= 2) {
        arrow->SetActive(false);
        return;
    }
    arrow->SetActive(!pLocked);
    if (pLocked) return;
    const Vector2 reference{0, -110};
    // Close to the reference point the arrow is hidden. This also stops a zero cam, 110 away from
    // it, which has no direction to measure.
    if (Vector2::Distance(cam, reference) < 150) {
        arrow->SetActive(false);
        return;
    }
    const Vector3 a{cam.x, cam.y, 0}, b{reference.x, reference.y, 0};
    // Angle has no sign, so the cross product supplies the side. For cam (200, -110) the angle is
    // about 61 and z is negative, giving a rotation of 151 degrees; for (-200, -110) z is
    // positive, giving -61 + 90 = 29.
    float angle = Vector3::Angle(a, b);
    if (Vector3::Cross(a, b).z > 0) angle = -angle;
    arrow->transform()->SetLocalRotation(Quaternion::Euler(0, 0, angle + 90));
}

void PanelGame::HitBlink() {
    Show(mGoHitMask, true);
    // Without the cancel, the hide left from an earlier hit would cut this flash short.
    CancelInvoke(&PanelGame::HideHit);
    Invoke(&PanelGame::HideHit, 0.1f);
}

void PanelGame::HideHit() {
    Show(mGoHitMask, false);
}

void PanelGame::UpdateEnemyCount(int pEnemyCount, bool pIsLast) {
    if (Text* label = mTxtEnemyCount.Get()) label->text = std::to_string(pEnemyCount);
    // The count and the hint exclude each other: an empty room shows the hint, but the empty last
    // room keeps its 0 because there is nowhere to go on to.
    Show(mGoEnemyCount, pEnemyCount > 0 || pIsLast);
    Show(mGoToNextRoom, !pIsLast && pEnemyCount == 0);
    startRecordMultiKillFx(pEnemyCount);
}

// Kills less than 1 s apart add up; the badge shows 1 s after the last of them.
void PanelGame::startRecordMultiKillFx(int pEnemyCount) {
    // The first count, or a rise such as a new room's enemies, is a new baseline and no kill.
    if (mMultiKillCount < 0 || pEnemyCount > mMultiKillCount) {
        mMultiKillCount = pEnemyCount;
        Debug::LogDebug("最大敌人数量: {}", pEnemyCount);
        return;
    }
    // A repeated count returns before the timer is touched, so it does not put the badge off.
    if (pEnemyCount == mMultiKillCount) return;
    // Counts of 5, 3 and 2 within the wait add 2 and then 1, so the badge is chosen for 3 kills.
    mMultiKillMax += mMultiKillCount - pEnemyCount;
    mMultiKillCount = pEnemyCount;
    CancelInvoke(&PanelGame::showMultiKillFx);
    Invoke(&PanelGame::showMultiKillFx, 1);
}

void PanelGame::showMultiKillFx() {
    Debug::LogDebug("播放多杀特效: {}", mMultiKillMax);
    if (mMultiKillMax == 2) Show(mDoubleKillFx, true);
    if (mMultiKillMax >= 3) Show(mTribleKillFx, true);
    if (mMultiKillMax >= 2) Invoke(&PanelGame::hideMultiKillFx, 1.8f);
    // Cleared after a single kill too, or it would add to the next series.
    mMultiKillMax = 0;
}

void PanelGame::hideMultiKillFx() {
    Show(mDoubleKillFx, false);
    Show(mTribleKillFx, false);
}

void PanelGame::StartBTCounter(float pSeconds) {
    Show(mGoBTIndicator, true);
    if (Image* bar = mImgBTBar.Get()) {
        // A fill still running from an earlier call would go on writing over the reset to 0.
        Tween::Kill(bar);
        bar->SetFillAmount(0);
        UiTween::FillAmount(bar, 1, pSeconds).SetUpdate(true);
    }
    Show(mGoTap, true);
}

void PanelGame::EndBTCounter() {
    Show(mGoBTIndicator, false);
    if (Image* bar = mImgBTBar.Get()) Tween::Kill(bar);
    Show(mGoTap, false);
}

void PanelGame::TakeBoss() {
    if (BossWanted* boss = mBoss.Get()) boss->TakeDown();
}

// The hearts go beyond the game's design, whose HUD shows the enemy count only (a hit is told by
// the red flash alone): without them a player cannot see how close a loss is.
void PanelGame::SetHitPoints(int pHP, int pMax) {
    GameObject* hearts = mGoHearts.Get();
    if (!hearts) return;
    hearts->SetActive(pMax > 0);
    Transform* row = hearts->transform();
    const int slots = row->childCount();
    // More hit points than the row has sockets are cut to the sockets. Three shown hearts stand at
    // x = -84, 0 and 84, two at -42 and 42.
    const int shown = pMax < slots ? pMax : slots;
    for (int i = 0; i < slots; ++i) {
        Transform* slot = row->GetChild(i);
        slot->gameObject()->SetActive(i < shown);
        if (i >= shown) continue;
        if (auto* rt = slot->gameObject()->GetComponent<RectTransform>())
            rt->SetAnchoredPosition(
                {(static_cast<float>(i) - 0.5f * static_cast<float>(shown - 1)) * kHeartStep, 0});
        if (Transform* full = slot->Find("Full")) full->gameObject()->SetActive(i < pHP);
        // Going from 3 to 2 pops the heart at index 2. The first call finds mShownHP at -1 and
        // pops none, and neither does a gain.
        const bool lost = mShownHP > pHP && i >= pHP && i < mShownHP;
        if (!lost) continue;
        // Back to full size first, in case an earlier pop left the heart at another scale.
        slot->SetLocalScale(Vector3::one());
        Tween::PunchScale(slot, {0.6f, 0.6f, 0}, 0.35f, 6, 0.5f);
    }
    mShownHP = pHP;
}

void PanelGame::ShowHud(bool pShow) {
    Show(mGoHud, pShow);
}
