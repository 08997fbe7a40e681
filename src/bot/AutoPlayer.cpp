#include "bot/AutoPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "bot/BotView.h"
#include "enemies/Role.h"
#include "flow/GameLogic.h"
#include "flow/GameManager.h"
#include "flow/PlayerData.h"
#include "map/MapManager.h"
#include "map/Room.h"
#include "objects/Bomb.h"
#include "objects/NormalKickable.h"
#include "objects/Transbeam.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Mathf.h"
#include "platform/core/Reflect.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/native/DesktopAdOverlay.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"
#include "ui/PanelLose.h"
#include "ui/PanelMain.h"
#include "ui/PanelWin.h"
#include "ui/UIManager.h"

KL_REGISTER(AutoPlayer, MonoBehaviour) {
    t.Field("LevelsToPlay", &AutoPlayer::LevelsToPlay)
        .Min(1)
        .Field("LevelTimeLimit", &AutoPlayer::LevelTimeLimit)
        .Min(1)
        .Field("AttemptsPerLevel", &AutoPlayer::AttemptsPerLevel)
        .Min(1);
}

using namespace botview;

namespace {
constexpr float kAimTolerance = 1.2f; // degrees
constexpr int kAimGiveUpFrames = 60;
constexpr int kButtonWaitLimit = 30; // tries, 5 frames apart

// Where the aim ray should meet a unit: its grab point, else a little above its feet.
Vector3 AimPoint(Transform* pTarget) {
    if (KickableUnit* unit = pTarget->gameObject()->GetComponent<KickableUnit>()) {
        if (Transform* grab = unit->GrabableTrans()) return grab->position();
        if (dynamic_cast<Role*>(unit)) return pTarget->position() + Vector3{0, 1, 0};
    }
    return pTarget->position();
}

bool IsOrUnder(Transform* pTrans, Transform* pRoot) {
    return pTrans && pRoot && (pTrans == pRoot || pTrans->IsChildOf(pRoot));
}

bool ContainsNoCase(const std::string& pText, const char* pPart) {
    std::string a = pText, b = pPart;
    auto lower = [](std::string& s) {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    lower(a);
    lower(b);
    return a.find(b) != std::string::npos;
}

template <class T> T* OpenPanel() {
    UIManager* ui = UIManager::Instance();
    T* panel = ui ? ui->GetUI<T>() : nullptr;
    return panel && panel->IsOpened() ? panel : nullptr;
}
} // namespace

AutoPlayer* AutoPlayer::Create(int pLevels) {
    GameObject* go = GameObject::Create("AutoPlayer");
    DontDestroyOnLoad(go);
    auto* bot = go->AddComponent<AutoPlayer>();
    bot->LevelsToPlay = std::max(1, pLevels);
    bot->mStartTime = Time::time;
    bot->mStartFrame = Time::frameCount;
    return bot;
}

void AutoPlayer::LateUpdate() {
    if (mFinished) return;
    GameLogic* game = GameManager::Instance()->CurGame.Get();
    if (game && game != mGame.Get()) OnNewRun(game);
    if (game && mTrialLevel > 0 && !mTrialStarted) {
        mTrialStarted = true; // the first trial loads once the launch scene has handed over
        StartTrial();
        return;
    }
    // Whatever holds the run up (no level run at all, a panel that never opens, a stopped
    // clock), it ends: by game time, or by frames should game time stand still.
    const bool overTime = Time::time - mStartTime > LevelTimeLimit ||
                          Time::frameCount - mStartFrame > static_cast<int64_t>(LevelTimeLimit * 30 * 2);
    if (!mReported && overTime) {
        if (mPhase == Phase::Aiming || mPhase == Phase::Searching) Release(false);
        Finish("timeout");
        return;
    }
    if (Time::frameCount < mBusyUntil) return;
    if (HandlePanels()) return;
    if (game) Play();
}

void AutoPlayer::OnNewRun(GameLogic* pGame) {
    mGame = pGame;
    mTarget = nullptr;
    mPhase = Phase::Idle;
    mLevel = PlayerData::Instance()->CurrentLevel;
    mKicks = 0;
    mThrows = 0;
    mTaken.clear();
    mReactAt = -1;
    mSearchRoom = nullptr;
    mSearches = 0;
    mSpotted = nullptr;
    mTrialLoading = false;
    mStartTime = Time::time;
    mStartFrame = Time::frameCount;
    mReported = false;
    mBusyUntil = Time::frameCount + 2;
    // A kick is a grab that started (a refused grab or a miss is no kick).
    if (PlayerController* player = Player()) {
        Ref<AutoPlayer> self(this);
        player->DelGrabbed.Subscribe([self](KickableUnit* pUnit) {
            if (!self) return;
            ++self->mKicks;
            auto* item = dynamic_cast<NormalKickable*>(pUnit);
            if (item && item->IsHoldable) self->mTaken.emplace_back(item);
        });
    }
}

// Ads, the result panels and the main panel: what a player taps through between fights.
bool AutoPlayer::HandlePanels() {
    if (mTrialLoading) return true;
    if (DesktopAdOverlay* ad = DesktopAdOverlay::Current(); ad && ad->gameObject()->activeInHierarchy()) {
        if (ad->button) Tap(RectTransform::ScreenRectOf(ad->button->gameObject()).center());
        return true;
    }
    if (PanelWin* win = OpenPanel<PanelWin>()) {
        if (!mReported) Finish("won");
        if (mFinished) return true;
        if (!TapButton(win->gameObject(), "OnClickNextlevel", "next")) WaitForButton("next");
        return true;
    }
    if (PanelLose* lose = OpenPanel<PanelLose>()) {
        if (!mReported) Finish("lost");
        if (mFinished) return true;
        if (!TapButton(lose->gameObject(), "OnClickRestart", "restart")) WaitForButton("restart");
        return true;
    }
    if (OpenPanel<PanelMain>()) {
        Tap({Screen::width * 0.5f, Screen::height * 0.5f});
        return true;
    }
    return false;
}

void AutoPlayer::Play() {
    GameLogic* game = mGame.Get();
    PlayerController* player = Player();
    if (!game || game->IsGameOver() || !player || !player->IsActive()) {
        if (mPhase == Phase::Aiming || mPhase == Phase::Searching) Release(false);
        return;
    }
    if (mPhase == Phase::Aiming) {
        AimStep();
        return;
    }
    if (mPhase == Phase::Searching) {
        SearchStep();
        return;
    }
    if (player->IsActing() || player->IsAiming()) {
        mReactAt = -1;
        return;
    }
    Transform* target = ChooseTarget();
    const bool search = !target && mHuman && FoesLeft();
    if (!target && !search) {
        mReactAt = -1;
        return;
    }
    if (mHuman) {
        if (mReactAt < 0) {
            mReactAt = Time::frameCount + mHuman->ReactionFrames();
            return;
        }
        if (Time::frameCount < mReactAt) return;
        mReactAt = -1;
    }
    if (search) {
        StartSearch();
        return;
    }
    StartAim(target);
}

void AutoPlayer::Finish(const std::string& pResult) {
    mReported = true;
    LevelResult r{mLevel, pResult, static_cast<float>(Time::time - mStartTime), mKicks, mThrows};
    if (mTrialLevel > 0) {
        NextTrial(pResult == "won");
        return;
    }
    DelLevelDone(r);
    if (pResult == "won") {
        ++mWon;
        ++mPlayed;
        mAttempt = 0;
        if (mPlayed >= LevelsToPlay) Done();
        return;
    }
    if (pResult == "lost" && ++mAttempt < AttemptsPerLevel) return; // the lose panel restarts it
    ++mPlayed;
    Done();
}

void AutoPlayer::Done() {
    mFinished = true;
    Engine::Get().Quit(mTrialLevel != 0 || mWon == mPlayed ? 0 : 1);
}

void AutoPlayer::Tap(Vector2 pPos) {
    Input::ScriptTap(Time::frameCount + 1, pPos);
    mBusyUntil = Time::frameCount + 6;
}

// A panel's button may show late (a delayed show); a panel that never shows one would hold the
// run forever, so after a while the bot moves on without it and says so.
void AutoPlayer::WaitForButton(const char* pNamePart) {
    mBusyUntil = Time::frameCount + 5;
    if (++mButtonWaits < kButtonWaitLimit) return;
    Debug::LogWarning("AutoPlayer: no '{}' button to tap; loading the level directly", pNamePart);
    mButtonWaits = 0;
    DelDirectLoad();
    GameManager::Instance()->LoadLevel();
}

// A button of the panel whose click calls pMethod (or, for a button wired in code, whose name
// has pMethod's last word), active and interactable.
bool AutoPlayer::TapButton(GameObject* pPanel, const char* pMethod, const char* pNamePart) {
    for (Button* button : pPanel->GetComponentsInChildren<Button>()) {
        if (!button->isActiveAndEnabled() || !button->interactable()) continue;
        bool calls = std::any_of(button->onClickCalls.begin(), button->onClickCalls.end(),
                                 [&](const ButtonCall& c) { return c.method == pMethod; });
        if (!calls && !ContainsNoCase(button->gameObject()->name, pNamePart)) continue;
        Tap(RectTransform::ScreenRectOf(button->gameObject()).center());
        mButtonWaits = 0;
        return true;
    }
    return false;
}

// While holding an item: the enemy to throw it at. Otherwise a bomb among enemies; else a
// holdable item in sight (each taken once); else the nearest available enemy with no hostage in
// the way (for the human, only one in view); else a prop lying in front of one; else, while
// being led to a swing, the anchor.
Transform* AutoPlayer::ChooseTarget() const {
    MapManager* map = GameManager::Instance()->CurMap.Get();
    Room* room = map ? map->CurrentRoom() : nullptr;
    PlayerController* player = Player();
    Transform* cam = CameraOf(player);
    if (!room || !cam) return nullptr;
    if (room->mLockEntrance && !room->HasEntered()) {
        Transbeam* beam = room->MyTransbeam.Get();
        if (!beam || !beam->IsActive()) return nullptr;
        Collider* col = beam->GetComponentInChildren<Collider>();
        return col ? col->transform() : nullptr;
    }
    if (!room->HasEntered()) return nullptr;
    const std::vector<Role*> enemies = EnemiesByDistance(room);
    if (player->mIsHolding) return EnemyTarget(enemies);
    if (Transform* bomb = BombAmong(room)) return bomb;
    if (!enemies.empty()) {
        if (Transform* item = HoldableInSight(room)) return item;
    }
    if (Transform* enemy = EnemyTarget(enemies)) return enemy;
    const Vector3 eye = cam->position();
    for (const Ref<NormalKickable>& prop : room->mAllKickable) {
        if (!prop || prop->HasBeenKicked() || prop->gameObject()->tag != KickableUnit::KICKABLE_TAG) continue;
        Vector3 toProp = (prop->transform()->position() - eye).normalized();
        for (Role* e : enemies) {
            Vector3 toEnemy = (e->transform()->position() - eye).normalized();
            if (Vector3::Dot(toProp, toEnemy) > 0.97f &&
                CanSee(prop->transform(), AimPoint(prop->transform()), false))
                return prop->transform();
        }
    }
    return nullptr;
}

// The room's available enemies, nearest the eye first.
std::vector<Role*> AutoPlayer::EnemiesByDistance(Room* pRoom) const {
    std::vector<Role*> enemies;
    for (const Ref<Role>& e : pRoom->mAllEnemies) {
        if (e && e->IsAvailable()) enemies.push_back(e.Get());
    }
    Transform* cam = CameraOf(Player());
    if (!cam) return enemies;
    const Vector3 eye = cam->position();
    std::sort(enemies.begin(), enemies.end(), [&](Role* a, Role* b) {
        return (a->transform()->position() - eye).sqrMagnitude() <
               (b->transform()->position() - eye).sqrMagnitude();
    });
    return enemies;
}

// The room the player has entered still has an enemy to fight (seen or not).
bool AutoPlayer::FoesLeft() const {
    MapManager* map = GameManager::Instance()->CurMap.Get();
    Room* room = map ? map->CurrentRoom() : nullptr;
    if (!room || !room->HasEntered()) return false;
    return std::any_of(room->mAllEnemies.begin(), room->mAllEnemies.end(),
                       [](const Ref<Role>& e) { return e && e->IsAvailable(); });
}

// The nearest enemy in plain sight, else one the player's own aim reaches (its ray may pass
// through scenery). The human knows only those in view.
Transform* AutoPlayer::EnemyTarget(const std::vector<Role*>& pEnemies) const {
    for (bool asAimed : {false, true}) {
        for (Role* e : pEnemies) {
            const Vector3 at = AimPoint(e->transform());
            if (mHuman && !InView(at)) continue;
            if (CanSee(e->transform(), at, asAimed)) return e->transform();
        }
    }
    return nullptr;
}

Transform* AutoPlayer::HoldableInSight(Room* pRoom) const {
    for (const Ref<NormalKickable>& prop : pRoom->mAllKickable) {
        NormalKickable* item = prop.Get();
        if (!item || !item->IsHoldable || item->HasBeenKicked()) continue;
        bool taken = std::any_of(mTaken.begin(), mTaken.end(),
                                 [item](const Ref<NormalKickable>& t) { return t.Get() == item; });
        if (taken || (mHuman && !InView(AimPoint(item->transform())))) continue;
        if (CanSee(item->transform(), AimPoint(item->transform()), false)) return item->transform();
    }
    return nullptr;
}

// A bomb in view with two or more living enemies within its blast: kicked, it flies back
// towards them along the view and goes off there.
Transform* AutoPlayer::BombAmong(Room* pRoom) const {
    for (const Ref<NormalKickable>& prop : pRoom->mAllKickable) {
        auto* bomb = dynamic_cast<Bomb*>(prop.Get());
        if (!bomb || bomb->HasBeenKicked() || bomb->gameObject()->tag != KickableUnit::KICKABLE_TAG) continue;
        int near = 0;
        for (const Ref<Role>& e : pRoom->mAllEnemies)
            near += e && e->RoleHp > 0 && e->ReachTarget(bomb->transform(), bomb->AffectRadius) ? 1 : 0;
        if (near >= 2 && CanSee(bomb->transform(), AimPoint(bomb->transform()), false))
            return bomb->transform();
    }
    return nullptr;
}

// The first thing a ray from the eye meets (the player's own body aside) belongs to the target,
// so no hostage stands in front of it: among everything solid, or with pAsAimed among what the
// player's aim ray takes (its grab layers, triggers as the physics queries take them).
bool AutoPlayer::CanSee(Transform* pTarget, Vector3 pAimPoint, bool pAsAimed) const {
    PlayerController* player = Player();
    Transform* cam = CameraOf(player);
    if (!cam || !pTarget) return false;
    Vector3 from = cam->position();
    Vector3 dir = pAimPoint - from;
    float distance = dir.magnitude();
    if (distance < 0.01f) return false;
    const uint32_t mask = pAsAimed ? player->GrabMask : LayerMask::Everything;
    const auto triggers = pAsAimed ? QueryTriggerInteraction::UseGlobal : QueryTriggerInteraction::Ignore;
    for (const RaycastHit& hit : Physics::RaycastAll(from, dir / distance, distance + 1, mask, triggers)) {
        if (IsOrUnder(hit.transform, player->transform())) continue;
        return IsOrUnder(hit.transform, pTarget);
    }
    return false;
}

void AutoPlayer::StartAim(Transform* pTarget) {
    Transform* cam = CameraOf(Player());
    if (!cam) return;
    mTarget = pTarget;
    mPhase = Phase::Aiming;
    Debug::LogDebug("AutoPlayer: aiming at '{}'", pTarget->gameObject()->name);
    mAimFrames = 0;
    // Start the drag on the side away from the turn it needs, so one drag can reach it.
    Vector2 err = AngleError(ViewAngles(AimPoint(pTarget) - cam->position()), ViewAngles(cam->forward()));
    Vector2 centre{Screen::width * 0.5f, Screen::height * 0.5f};
    Vector2 offset{0, 0};
    if (std::abs(mGain.x) > 1e-4f)
        offset.x = std::clamp(err.x / mGain.x * 0.5f, -centre.x * 0.8f, centre.x * 0.8f);
    if (std::abs(mGain.y) > 1e-4f)
        offset.y = std::clamp(err.y / mGain.y * 0.5f, -centre.y * 0.6f, centre.y * 0.6f);
    mPressPos = centre - offset;
    mPointer = mPressPos;
    Input::Script(Time::frameCount + 1, Input::Action::Down, mPressPos);
}

// Closed loop on what the camera does: a first small probe measures the view's turn per pixel
// (whatever the player's gains), then each frame moves the finger by the remaining error.
void AutoPlayer::AimStep() {
    Transform* cam = CameraOf(Player());
    Transform* target = mTarget.Get();
    Role* role = target ? target->gameObject()->GetComponent<Role>() : nullptr;
    if (!cam || !target || (role && !role->IsAvailable())) {
        Release(false);
        return;
    }
    const Vector2 view = ViewAngles(cam->forward());
    const Vector2 want = ViewAngles(AimPoint(target) - cam->position());
    const Vector2 err = AngleError(want, view);
    ++mAimFrames;
    if (mHuman) {
        HumanAimStep(target, err);
        return;
    }
    if (mAimFrames == 1) {
        mViewAtPress = view;
        Vector2 probe{err.x >= 0 ? kProbePixels : -kProbePixels, err.y >= 0 ? kProbePixels : -kProbePixels};
        mPointer = mPressPos + probe;
    } else {
        Vector2 moved = mPointer - mPressPos;
        Vector2 turned = AngleError(view, mViewAtPress);
        if (std::abs(moved.x) > 4 && std::abs(turned.x) > 0.05f) mGain.x = turned.x / moved.x;
        if (std::abs(moved.y) > 4 && std::abs(turned.y) > 0.05f) mGain.y = turned.y / moved.y;
        if (std::abs(err.x) < kAimTolerance && std::abs(err.y) < kAimTolerance * 2 &&
            CanSee(target,
                   cam->position() + cam->forward() * (AimPoint(target) - cam->position()).magnitude(),
                   true)) {
            Release(true);
            return;
        }
        if (mAimFrames > kAimGiveUpFrames) {
            Release(false);
            return;
        }
        if (std::abs(mGain.x) > 1e-4f) mPointer.x += err.x / mGain.x;
        if (std::abs(mGain.y) > 1e-4f) mPointer.y += err.y / mGain.y;
    }
    MoveFinger();
}

// The finger moves to mPointer; a drag that would leave the screen is lifted instead, to start
// again from the other side.
void AutoPlayer::MoveFinger() {
    Vector2 clamped{std::clamp(mPointer.x, 1.0f, Screen::width - 1.0f),
                    std::clamp(mPointer.y, 1.0f, Screen::height - 1.0f)};
    if (mAimFrames > 2 && (clamped.x != mPointer.x || clamped.y != mPointer.y)) {
        Release(false); // out of reach in this drag: lift the finger and start again from the other side
        return;
    }
    mPointer = clamped;
    Input::Script(Time::frameCount + 1, Input::Action::Move, mPointer);
}

void AutoPlayer::Release(bool pOnTarget) {
    PlayerController* player = Player();
    if (pOnTarget && player && player->mIsHolding) ++mThrows;
    Debug::LogDebug("AutoPlayer: release {} after {} frames", pOnTarget ? "on target" : "off target",
                    mAimFrames);
    Input::Script(Time::frameCount + 1, Input::Action::Up, mPointer);
    mPhase = Phase::Idle;
    mTarget = nullptr;
    if (pOnTarget) ++mReleases;
    mBusyUntil = Time::frameCount + (pOnTarget ? 12 : 4);
}
