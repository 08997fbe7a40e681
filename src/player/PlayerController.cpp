#include "player/PlayerController.h"

#include <algorithm>

#include "enemies/Role.h"
#include "flow/GameConfig.h"
#include "flow/GameManager.h"
#include "flow/PlayerData.h"
#include "flow/Settings.h"
#include "map/MapManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Reflect.h"
#include "ui/PanelGame.h"
#include "ui/PanelMain.h"
#include "ui/UIManager.h"

KL_REGISTER(PlayerController, MonoBehaviour) {
    t.Field("CamHSpeed", &PlayerController::CamHSpeed)
        .Field("CamVSpeed", &PlayerController::CamVSpeed)
        .Field("HRange", &PlayerController::HRange)
        .Field("VRange", &PlayerController::VRange)
        .Field("CamTrans", &PlayerController::CamTrans)
        .Field("mArrowSign", &PlayerController::mArrowSign);
}

void PlayerController::Awake() {
    RecountHOffset();
}

void PlayerController::ShowArrow(bool pShow) {
    if (GameObject* arrow = mArrowSign.Get()) arrow->SetActive(pShow);
}

void PlayerController::ChangeSkin() {
    PlayerData* data = PlayerData::Instance();
    const auto& ids = data->UnlockedRoleIDs;
    if (ids.empty()) return;
    auto it = std::find(ids.begin(), ids.end(), data->CurrentRoleID);
    const size_t next = it == ids.end() ? 0 : (static_cast<size_t>(it - ids.begin()) + 1) % ids.size();
    data->CurrentRoleID = ids[next];
    PlayerData::Save();
    ShowCurrentRole();
}

void PlayerController::ShowCurrentRole() {}
void PlayerController::LockTarget(Transform* pTargetTrans, bool, bool) {
    TargetTrans = pTargetTrans;
}

bool PlayerController::HasEnemyTarget() const {
    Transform* target = TargetTrans.Get();
    Role* role = target ? target->gameObject()->GetComponent<Role>() : nullptr;
    return role && role->RoleHp > 0 &&
           Vector3::Distance(target->position(), transform()->position()) < LockDistance;
}

void PlayerController::LookTo(const Vector3&) {}

void PlayerController::ToNext(Transform*, Door*, std::function<void()> pDelArrive) {
    if (pDelArrive) pDelArrive();
}

void PlayerController::ToSwingPos(const Vector3&, const Vector3&, std::function<void()> pDelArrive) {
    if (pDelArrive) pDelArrive();
}

void PlayerController::InitPlayer() {
    auto config = GameConfig::Instance();
    PlayerHP = config ? config->PlayerHP : 7;
    MoveSpeed = Settings::Instance()->GetFloat(SettingKey::Value_MoveSpeed);
    mIsActive = true;
    UIManager* ui = UIManager::Instance();
    mGameUI = ui ? ui->GetUI<PanelGame>() : nullptr;
}

void PlayerController::FreezePlayer() {
    mIsActive = false;
    mIsAiming = false;
}

void PlayerController::WakeUpPlayer() {
    mIsActive = true;
}

void PlayerController::Hit() {
    PlayerHP--;
    if (PlayerHP <= 0) Die();
}

void PlayerController::Die() {
    SetAliveStatus(false);
    DelDie(0.0f);
}

void PlayerController::SetAliveStatus(bool pAlive) {
    mIsActive = pAlive;
}

void PlayerController::Reborn() {
    auto config = GameConfig::Instance();
    PlayerHP = config ? config->PlayerHP : 7;
    SetAliveStatus(true);
    DelReborn();
}

void PlayerController::FixedUpdate() {
    if (!mIsActive) return;
    if (Input::GetMouseButtonDown(0)) {
        OnPress();
    } else if (Input::GetMouseButton(0) && mIsAiming) {
        OnDrag();
    } else if (Input::GetMouseButtonUp(0) && mIsAiming) {
        OnRelease();
    }
}

// The first press off the interface while the main panel is open starts the level.
void PlayerController::OnPress() {
    UIManager* ui = UIManager::Instance();
    if (ui && ui->IsTouchUI()) return;
    PanelMain* main = ui ? ui->GetUI<PanelMain>() : nullptr;
    if (main && main->IsOpened()) {
        ui->CloseUI<PanelMain>();
        if (PanelGame* game = ui->OpenUI<PanelGame>()) game->StartGame();
        if (MapManager* map = GameManager::Instance()->CurMap.Get()) map->ActiveFirst();
    }
    Vector3 p = Input::mousePosition();
    mInitalTouchPos = {p.x, p.y};
    mInitialRotation.x = CamTrans ? Normalised(CamTrans->localEulerAngles().x) : 0;
    mInitialRotation.y = CheckAngle(transform()->localEulerAngles().y, mRotateYOffset);
    mIsAiming = true;
}

// The turn is absolute from the press: dragging right turns right, dragging up looks up.
void PlayerController::OnDrag() {
    Vector3 p = Input::mousePosition();
    float pitch = std::clamp(mInitialRotation.x + mCamMoveFactor * CamVSpeed * (mInitalTouchPos.y - p.y),
                             VRange.x, VRange.y);
    float yaw = std::clamp(mInitialRotation.y + (p.x - mInitalTouchPos.x) * CamHSpeed * mCamMoveFactor,
                           mRotateYOffset + HRange.x, mRotateYOffset + HRange.y);
    transform()->SetLocalEulerAngles({0, yaw, 0});
    if (CamTrans) CamTrans->SetLocalEulerAngles({pitch, 0, 0});
}

void PlayerController::OnRelease() {
    mIsAiming = false;
}

float PlayerController::Normalised(float angle) {
    if (angle > 180) angle -= 360;
    if (angle < -180) angle += 360;
    return angle;
}

void PlayerController::RecountHOffset() {
    mRotateYOffset = Normalised(transform()->localEulerAngles().y);
}

float PlayerController::CheckAngle(float pAngle, float pOffset) {
    if (pAngle > pOffset + 180) pAngle -= 360;
    if (pAngle < pOffset - 180) pAngle += 360;
    return pAngle;
}
