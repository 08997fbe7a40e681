// The human-like side of AutoPlayer: its style, its aim and its trials over seeds.
#include <algorithm>
#include <cmath>

#include "bot/AutoPlayer.h"
#include "bot/BotView.h"
#include "flow/ConstInt.h"
#include "flow/GameManager.h"
#include "flow/PlayerData.h"
#include "map/MapManager.h"
#include "map/Room.h"
#include "objects/KickableUnit.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"

using namespace botview;

namespace {
constexpr int kHumanGiveUpFrames = 90;
constexpr float kSearchPitch = -6;    // degrees: a look around the room at about head height
constexpr float kSweepPerFrame = 4;   // degrees: the fastest the view turns while looking around
constexpr float kSearchDoneError = 5; // degrees from the look's yaw that end it
constexpr int kSearchGiveUpFrames = 75;
} // namespace

void AutoPlayer::PlayAsHuman(uint32_t pSeed) {
    mHuman = std::make_unique<HumanStyle>(pSeed);
}

void AutoPlayer::RunTrials(int pFirst, int pLevels, int pSeeds) {
    if (!mHuman) PlayAsHuman(1);
    mTrialLevel = std::max(1, pFirst);
    mTrialLast = mTrialLevel + std::max(1, pLevels) - 1;
    mTrialSeeds = std::max(1, pSeeds);
    mTrialSeed = 0;
    mTrialWins = 0;
}

// One attempt from a fresh load: the level, the game's random seed and the human's, all from
// the trial, so every (level, seed) plays the same whatever ran before it.
void AutoPlayer::StartTrial() {
    const uint32_t seed = static_cast<uint32_t>(mTrialSeed + 1);
    Random::InitState(seed * 7919u + static_cast<uint32_t>(mTrialLevel));
    mHuman->Reseed(seed * 104729u + static_cast<uint32_t>(mTrialLevel));
    PlayerData::Instance()->CurrentLevel = mTrialLevel;
    mTrialLoading = true;
    GameManager::Instance()->LoadLevel();
}

void AutoPlayer::NextTrial(bool pWon) {
    mTrialWins += pWon ? 1 : 0;
    if (++mTrialSeed >= mTrialSeeds) {
        DelTrialDone(TrialResult{mTrialLevel, mTrialWins, mTrialSeeds});
        mTrialSeed = 0;
        mTrialWins = 0;
        if (++mTrialLevel > mTrialLast) {
            mTrialLevel = -1; // done: keeps Done's status at 0
            mFinished = true;
            Engine::Get().Quit(0);
            return;
        }
    }
    StartTrial();
}

// Whether a point is on the screen: inside the camera's field of view, a little in from the edges.
bool AutoPlayer::InView(Vector3 pPoint) const {
    Transform* cam = CameraOf(Player());
    if (!cam) return false;
    Camera* camera = cam->GetComponent<Camera>();
    const float vHalf = (camera ? camera->fieldOfView : 60.0f) * 0.5f * 0.9f;
    const float aspect = camera ? camera->aspect() : Screen::width / std::max(1.0f, float(Screen::height));
    const float hHalf = std::atan(std::tan(vHalf * Mathf::Deg2Rad) * aspect) * Mathf::Rad2Deg;
    const Vector2 err = AngleError(ViewAngles(pPoint - cam->position()), ViewAngles(cam->forward()));
    return std::abs(err.x) < hHalf && std::abs(err.y) < vHalf;
}

// The cross-hair shows locked on the target (for an anchor: on the anchor).
bool AutoPlayer::CrossOn(Transform* pTarget) const {
    PlayerController* player = Player();
    if (!player || !pTarget) return false;
    if (pTarget->gameObject()->layer == ConstInt::LAYER_TRANSBEAM)
        return player->mSwingPos != Vector3::zero();
    KickableUnit* hit = player->mHitUnit.Get();
    return hit && hit->transform() == pTarget;
}

// A person's drag: a flick towards the target (probing the gain on a first drag), then uneven
// steps that close in while the finger wobbles; it lets go a moment after the cross-hair shows
// locked (or, throwing a held item, once the view looks about right), and gives up after a while.
void AutoPlayer::HumanAimStep(Transform* pTarget, Vector2 pErr) {
    Transform* cam = CameraOf(Player());
    const Vector2 view = ViewAngles(cam->forward());
    const bool known = std::abs(mGain.x) > 1e-4f && std::abs(mGain.y) > 1e-4f;
    if (mAimFrames == 1) {
        mViewAtPress = view;
        mLockedFrames = 0;
        mConfirmFrames = mHuman->ConfirmFrames();
        mThrowTolerance = mHuman->ThrowTolerance();
    } else {
        Vector2 moved = mPointer - mPressPos;
        Vector2 turned = AngleError(view, mViewAtPress);
        if (std::abs(moved.x) > 4 && std::abs(turned.x) > 0.05f) mGain.x = turned.x / moved.x;
        if (std::abs(moved.y) > 4 && std::abs(turned.y) > 0.05f) mGain.y = turned.y / moved.y;
        PlayerController* player = Player();
        const bool looks = player && player->mIsHolding
                               ? std::abs(pErr.x) < mThrowTolerance && std::abs(pErr.y) < mThrowTolerance * 2
                               : CrossOn(pTarget);
        mLockedFrames = looks ? mLockedFrames + 1 : 0;
        if (mLockedFrames >= mConfirmFrames) {
            Release(true);
            return;
        }
        if (mAimFrames > kHumanGiveUpFrames) {
            Release(false);
            return;
        }
    }
    if (mAimFrames == 1 && !known) {
        mPointer +=
            Vector2{pErr.x >= 0 ? kProbePixels : -kProbePixels, pErr.y >= 0 ? kProbePixels : -kProbePixels};
    } else {
        const float share = mHuman->StepShare(mAimFrames == 1);
        if (std::abs(mGain.x) > 1e-4f) mPointer.x += pErr.x / mGain.x * share;
        if (std::abs(mGain.y) > 1e-4f) mPointer.y += pErr.y / mGain.y * share;
    }
    mPointer += mHuman->Drift();
    MoveFinger();
}

// A look around the room: a drag that turns the view towards the next yaw of the person's
// sweep, started on the side away from the turn so that one drag can reach it.
void AutoPlayer::StartSearch() {
    Transform* cam = CameraOf(Player());
    MapManager* map = GameManager::Instance()->CurMap.Get();
    Room* room = map ? map->CurrentRoom() : nullptr;
    if (!cam || !room) return;
    if (room != mSearchRoom.Get()) {
        mSearchRoom = room;
        mSearches = 0;
    }
    const float yaw = ViewAngles(cam->forward()).x;
    mLookYaw = mHuman->SearchYaw(mSearches++);
    if (std::abs(WrapDegrees(mLookYaw - yaw)) < kSearchDoneError * 2)
        mLookYaw = mHuman->SearchYaw(mSearches++);
    mPhase = Phase::Searching;
    Debug::LogDebug("AutoPlayer: looking around, towards {:.0f} degrees", mLookYaw);
    mSpotted = nullptr;
    mSpottedAt = -1;
    mAimFrames = 0;
    const Vector2 centre{Screen::width * 0.5f, Screen::height * 0.5f};
    float offset = 0;
    if (std::abs(mGain.x) > 1e-4f)
        offset = std::clamp(WrapDegrees(mLookYaw - yaw) / mGain.x * 0.5f, -centre.x * 0.8f, centre.x * 0.8f);
    mPressPos = centre - Vector2{offset, 0};
    mPointer = mPressPos;
    Input::Script(Time::frameCount + 1, Input::Action::Down, mPressPos);
}

// One frame of the look around. An enemy coming into sight stops the finger; after the time it
// takes to react the same drag goes on as an aim at him. Otherwise the view turns on, no faster
// than a person's sweep, and the finger lifts once it looks where it meant to (raising the view
// first off anything the cross-hair shows locked, so that lifting takes nothing by chance).
void AutoPlayer::SearchStep() {
    PlayerController* player = Player();
    Transform* cam = CameraOf(player);
    if (!cam) {
        Release(false);
        return;
    }
    ++mAimFrames;
    const Vector2 view = ViewAngles(cam->forward());
    if (mAimFrames == 1) {
        mViewAtPress = view;
    } else {
        Vector2 moved = mPointer - mPressPos;
        Vector2 turned = AngleError(view, mViewAtPress);
        if (std::abs(moved.x) > 4 && std::abs(turned.x) > 0.05f) mGain.x = turned.x / moved.x;
        if (std::abs(moved.y) > 4 && std::abs(turned.y) > 0.05f) mGain.y = turned.y / moved.y;
    }
    if (!mSpotted) {
        if (Transform* seen = EnemyTarget(EnemiesByDistance(mSearchRoom.Get()))) {
            mSpotted = seen;
            mSpottedAt = Time::frameCount + mHuman->ReactionFrames();
        }
    }
    if (Transform* seen = mSpotted.Get()) {
        if (Time::frameCount < mSpottedAt) return; // the finger rests while the eye takes him in
        mPhase = Phase::Aiming;
        mTarget = seen;
        mPressPos = mPointer; // the aim measures its turn from here
        mAimFrames = 0;
        return;
    }
    const bool locked = player->mHitUnit.Get() != nullptr;
    const Vector2 err{WrapDegrees(mLookYaw - view.x), (locked ? -kSearchPitch * 3 : kSearchPitch) - view.y};
    const bool there = std::abs(err.x) < kSearchDoneError && std::abs(err.y) < kSearchDoneError;
    if ((there && !locked) || mAimFrames > kSearchGiveUpFrames) {
        Release(false);
        mBusyUntil = Time::frameCount + mHuman->GlanceFrames();
        return;
    }
    if (mAimFrames == 1 && (std::abs(mGain.x) < 1e-4f || std::abs(mGain.y) < 1e-4f)) {
        mPointer +=
            Vector2{err.x >= 0 ? kProbePixels : -kProbePixels, err.y >= 0 ? kProbePixels : -kProbePixels};
    } else {
        const float share = mHuman->StepShare(false);
        const auto turn = [&](float pErr) {
            return std::clamp(pErr * share, -kSweepPerFrame, kSweepPerFrame);
        };
        if (std::abs(mGain.x) > 1e-4f) mPointer.x += turn(err.x) / mGain.x;
        if (std::abs(mGain.y) > 1e-4f) mPointer.y += turn(err.y) / mGain.y;
    }
    mPointer += mHuman->Drift();
    MoveFinger();
}
