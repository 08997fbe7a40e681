/*
 * Turns pointer input into aiming, grabbing, kicking and swinging. A press records the starting
 * pointer position and view angles, a drag turns the view from them, and both cast a ray that
 * leaves its result in mHitUnit or mSwingPos. The release acts on that stored result without
 * casting again. One physics step handles a press, a drag or a release, in that order of
 * preference.
 */
#include <algorithm>

#include "enemies/Role.h"
#include "flow/ConstInt.h"
#include "flow/GameManager.h"
#include "map/MapManager.h"
#include "objects/NormalKickable.h"
#include "objects/Transbeam.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tween.h"
#include "player/LookAtSmooth.h"
#include "player/PlayerController.h"
#include "ui/PanelGame.h"
#include "ui/PanelMain.h"
#include "ui/UIManager.h"

namespace {
constexpr float kAimDistance = 1000;
// Past straight up or down the view flips over.
constexpr float kPitchLimit = 89;
} // namespace

// Input is read in physics steps: each press and release reaches exactly one step.
void PlayerController::FixedUpdate() {
    if (!mIsActive || IsActing()) return;
    if (Input::GetMouseButtonDown(0)) {
        OnPress();
    } else if (Input::GetMouseButton(0) && mIsAiming) {
        OnDrag();
    } else if (Input::GetMouseButtonUp(0) && mIsAiming) {
        OnRelease();
    }
}

void PlayerController::OnPress() {
    UIManager* ui = UIManager::Instance();
    // Returns before mIsAiming is set, so a press on the interface starts no aim, and its drag and
    // release do nothing when none is running.
    if (ui && ui->IsTouchUI()) return;
    PanelMain* main = ui ? ui->GetUI<PanelMain>() : nullptr;
    // The press that finds this panel open starts the game and still goes on to aim. mGameUI is
    // set here, ahead of ShowCross and AimStep, which use it.
    if (main && main->IsOpened()) {
        ui->CloseUI<PanelMain>();
        if (PanelGame* game = ui->OpenUI<PanelGame>()) {
            game->StartGame();
            game->SetHitPoints(PlayerHP, MaxHP());
            mGameUI = game;
        }
        if (MapManager* map = GameManager::Instance()->CurMap.Get()) map->ActiveFirst();
    }
    // Must precede reading the start angles: a turn still running would go on moving the view away
    // from them.
    KillViewTurns();
    Vector3 p = Input::mousePosition();
    mInitalTouchPos = {p.x, p.y};
    Transform* cam = mCamTrans.Get();
    mInitialRotation.x = cam ? NormalizeAngle(cam->localEulerAngles().x) : 0;
    mInitialRotation.y = CheckAngle(mTrans->localEulerAngles().y, mRotateYOffset);
    mIsAiming = true;
    ShowCross(true);
    // A tap acts on what is under the cross-hair now, never on an earlier aim.
    AimStep();
}

KickableUnit* PlayerController::AimedUnit() const {
    return mHitUnit.Get();
}

// The turn is absolute from the press: dragging right turns right, dragging up looks up.
void PlayerController::OnDrag() {
    Vector3 p = Input::mousePosition();
    float pitch = mInitialRotation.x + mCamMoveFactor * CamVSpeed * (mInitalTouchPos.y - p.y);
    // A VRange reaching beyond 89 degrees either way is cut to that limit.
    pitch = std::clamp(pitch, std::max(VRange.x, -kPitchLimit), std::min(VRange.y, kPitchLimit));
    float yaw = mInitialRotation.y + (p.x - mInitalTouchPos.x) * CamHSpeed * mCamMoveFactor;
    // HRange is relative to mRotateYOffset: an offset of 90 with a range of -60 to 60 allows 30 to
    // 150.
    yaw = std::clamp(yaw, mRotateYOffset + HRange.x, mRotateYOffset + HRange.y);
    mTrans->SetLocalEulerAngles({0, yaw, 0});
    if (Transform* cam = mCamTrans.Get()) cam->SetLocalEulerAngles({pitch, 0, 0});
    AimStep();
}

void PlayerController::OnRelease() {
    mIsAiming = false;
    ShowCross(false);
    // A release does one thing at most: kick what is held, else grab the locked unit, else start a
    // swing.
    if (mIsHolding) {
        KickOut(mGrabUnit.Get(), 0.5f);
        return;
    }
    if (KickableUnit* unit = mHitUnit.Get()) {
        GrabTarget(unit);
        DelGrabbed.Invoke(unit);
        return;
    }
    // The zero vector stands for no swing point, the value AimStep resets it to.
    if (mSwingPos != Vector3::zero()) StartSwing(mSwingPos, mSwingEndPos);
}

// One aim: the ray from the camera, what it locks on, and the cross-hair. Returns locked.
bool PlayerController::AimStep() {
    Transform* cam = mCamTrans.Get();
    if (!cam) return false;
    mRay = Ray(cam->position(), cam->forward());
    bool locked = false;
    // While something is held the hit stays local and only its layer decides the lock, so mHitUnit
    // and mSwingPos are left alone and DelLockOn is not raised.
    if (mIsHolding) {
        RaycastHit hit;
        if (Physics::Raycast(mRay.origin, mRay.direction, hit, kAimDistance, GrabMask)) {
            int layer = hit.collider->gameObject()->layer;
            locked = layer == ConstInt::LAYER_ROLE || layer == ConstInt::LAYER_KICKABLE;
        }
    } else {
        // Cleared before the cast, so a miss leaves nothing from an earlier aim for the release to
        // act on; DelLockOn then receives null.
        mHitUnit = nullptr;
        mSwingPos = Vector3::zero();
        mHit = RaycastHit{};
        if (Physics::Raycast(mRay.origin, mRay.direction, mHit, kAimDistance, GrabMask)) locked = AimAt(mHit);
        DelLockOn.Invoke(mHitUnit.Get());
    }
    if (PanelGame* ui = mGameUI.Get()) {
        ui->SetCrossLocked(locked);
        Vector3 f = cam->forward();
        ui->ArrowTargetEnemy(locked, Vector2{kAimDistance * f.x, kAimDistance * f.y});
    }
    return locked;
}

// Decides by layer whether a hit can be used. A refused hit writes nothing, so mHitUnit and
// mSwingPos keep the cleared values from AimStep.
bool PlayerController::AimAt(const RaycastHit& pHit) {
    GameObject* go = pHit.collider->gameObject();
    switch (go->layer) {
    case ConstInt::LAYER_TRANSBEAM: {
        // Only the anchor of the swing the room asked for can take the player.
        Transform* parent = go->transform()->parent();
        // The hit object itself is searched only when it has no parent.
        Transbeam* beam = parent ? parent->GetComponent<Transbeam>() : go->GetComponent<Transbeam>();
        if (!beam || !beam->IsActive() || !mSwingPending) return false;
        mSwingPos = pHit.point;
        return true;
    }
    case ConstInt::LAYER_KICKABLE: {
        NormalKickable* prop = go->GetComponentInParent<NormalKickable>();
        if (!prop || prop->HasBeenKicked()) return false;
        mHitUnit = prop;
        // Keeps the spot that was hit relative to the prop: a hit at (2, 1, 5) on a prop at (2, 0,
        // 5) gives (0, 1, 0). A role gets zero instead.
        mGrabOffset = pHit.point - prop->transform()->position();
        mIsHoldable = prop->IsHoldable;
        return true;
    }
    case ConstInt::LAYER_ROLE: {
        Role* role = go->GetComponentInParent<Role>();
        if (!role || !role->IsAvailable()) return false;
        mHitUnit = role;
        mGrabOffset = Vector3::zero();
        mIsHoldable = role->IsHoldable;
        return true;
    }
    default:
        return false;
    }
}

void PlayerController::ShowCross(bool pShow) {
    if (PanelGame* ui = mGameUI.Get()) ui->ShowCross(pShow);
}

// A press owns the view: turns still running (arrival look, walk tilt, landing jolt) stop.
void PlayerController::KillViewTurns() {
    bool bodyTurned = Tween::Kill(mTrans.Get()) > 0;
    if (Transform* cam = mCamTrans.Get()) Tween::Kill(cam);
    if (LookAtSmooth* look = mLookCom.Get()) look->StopLookAt();
    // Only a tween killed on the body leads here; stopping the camera's tweens or the smooth look
    // changes neither the serial nor the offset.
    if (bodyTurned) {
        ++mLookSerial;
        RecountHOffset();
    }
}
