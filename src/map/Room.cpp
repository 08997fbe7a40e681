/*
 * Takes one room from gathering to clearing. InitRoom collects the units and hooks their deaths,
 * EnableEntrance brings the player in, and ActiveRoom sets mHasEntered, which turns FixedUpdate
 * from aiming at the entrance to running CheckRoom. Deaths lower mLeftEnemyCount in OnEnemyDie,
 * and a later CheckRoom sees zero and raises DelRoomClear. The exit trigger is a second way to
 * clear; both paths share mCleared, so the map hears of one clear.
 */
#include "map/Room.h"

#include "enemies/Role.h"
#include "flow/GameLogic.h"
#include "flow/GameManager.h"
#include "map/Trigger.h"
#include "objects/Door.h"
#include "objects/NormalKickable.h"
#include "objects/Transbeam.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "player/PlayerController.h"
#include "ui/PanelGame.h"
#include "ui/UIManager.h"

// The fields not marked Required may be unset, so the code tests them before use.
KL_REGISTER(Room, MonoBehaviour) {
    t.Field("EntranceTrigger", &Room::EntranceTrigger)
        .Required()
        .Field("ExitTrigger", &Room::ExitTrigger)
        .Field("FocusTrans", &Room::FocusTrans)
        .Required()
        .Field("MyDoor", &Room::MyDoor)
        .Field("MyTransbeam", &Room::MyTransbeam)
        .Field("HostageGodLike", &Room::HostageGodLike);
}

namespace {
PlayerController* CurPlayer() {
    return GameManager::Instance()->CurPlayer.Get();
}

// Without a current game the answer is false, so a room can run on its own.
bool GameIsOver() {
    GameLogic* game = GameManager::Instance()->CurGame.Get();
    return game && game->IsGameOver();
}

void ShowTrigger(Trigger* pTrigger, bool pShow) {
    if (pTrigger) pTrigger->gameObject()->SetActive(pShow);
}

// The kickable props and the roles on active objects at and below `go`, in hierarchy order:
// one walk of the room for both.
void CollectUnits(const GameObject& go, std::vector<Ref<NormalKickable>>& kickables,
                  std::vector<Role*>& roles) {
    // An inactive object ends the walk for everything below it. Testing activeSelf is enough
    // because the parents were tested on the way down, and InitRoom checks activeInHierarchy for
    // the room itself.
    if (!go.activeSelf()) return;
    for (const auto& c : go.Components()) {
        // Most parts are bones, bodies and colliders: one cast tells them from units.
        auto* unit = dynamic_cast<KickableUnit*>(c.get());
        if (!unit) continue;
        if (auto* k = dynamic_cast<NormalKickable*>(unit)) kickables.emplace_back(k);
        if (auto* r = dynamic_cast<Role*>(unit)) roles.push_back(r);
    }
    for (const auto& child : go.Children())
        CollectUnits(*child, kickables, roles);
}
} // namespace

void Room::Awake() {
    ShowTrigger(EntranceTrigger.Get(), false);
    ShowTrigger(ExitTrigger.Get(), false);
}

// Tests the same two references the registration marks as required; MapManager::ContentError puts
// the returned name into its message.
std::string Room::MissingField() const {
    if (!EntranceTrigger) return "EntranceTrigger";
    if (!FocusTrans) return "FocusTrans";
    return {};
}

// The lists are emptied first, so a repeated call does not gather a unit twice. mHasEntered and
// mCleared are left alone, so it does not reopen a room already played.
void Room::InitRoom() {
    mAllKickable.clear();
    mAllEnemies.clear();
    mAllHostages.clear();
    std::vector<Role*> roles;
    if (gameObject()->activeInHierarchy()) CollectUnits(*gameObject(), mAllKickable, roles);
    Ref<Room> self(this);
    for (Role* role : roles) {
        if (role->IsHostage) {
            role->DelRoleDead = [self] {
                if (self) self->OnHostageDie();
            };
            mAllHostages.emplace_back(role);
        } else {
            role->DelRoleDead = [self] {
                if (self) self->OnEnemyDie();
            };
            mAllEnemies.emplace_back(role);
        }
    }
    mLeftEnemyCount = static_cast<int>(mAllEnemies.size());
    // The door stays unkickable until EnableEntrance(true) leads the player to this room.
    if (Door* door = MyDoor.Get()) door->EnableKickable(false);
    if (Trigger* exit = ExitTrigger.Get()) {
        exit->onTriggerEnter = [self](GameObject* pCol) {
            if (self) self->OnExitTriggerEnter(pCol);
        };
    }
    mIsLast = false;
}

void Room::EnableEntrance(bool pLockEntrance) {
    ShowTrigger(EntranceTrigger.Get(), true);
    // While this is set and the room is not yet entered, FixedUpdate keeps the player's lock on
    // the entrance.
    mLockEntrance = pLockEntrance;
    if (!pLockEntrance) {
        ReportEnemyCount(false);
        CheckRoom();
        return;
    }
    if (Door* door = MyDoor.Get()) door->EnableKickable(true);
    PlayerController* player = CurPlayer();
    Ref<Room> self(this);
    // Runs when the player's move ends, which may be much later, so it goes through a Ref that is
    // tested first.
    auto arrive = [self] {
        if (self) self->ActiveRoomWithFocus();
    };
    // A swing takes precedence: with a Transbeam set, the walk to the entrance and past the door
    // is not started.
    if (Transbeam* beam = MyTransbeam.Get()) {
        beam->Active();
        if (player) player->ToSwingPos(beam->StartPos, beam->EndPos, arrive);
        return;
    }
    Trigger* entrance = EntranceTrigger.Get();
    if (player && entrance) player->ToNext(entrance->transform(), MyDoor.Get(), arrive);
}

void Room::ActiveRoomWithFocus() {
    ActiveRoom(true);
}

// A room is entered once: a second arrival (an entrance trigger after the walk, say) would wake
// its enemies again and restart the count report.
void Room::ActiveRoom(bool pFocus) {
    if (mHasEntered) return;
    // The entrance trigger stops passing contacts on, so it cannot report a further arrival.
    if (Trigger* entrance = EntranceTrigger.Get()) entrance->IsEnabled = false;
    WakeUpHostage();
    StartCoroutine(RandomWakeEnemy());
    mHasEntered = true;
    ReportEnemyCount(false);
    PlayerController* player = CurPlayer();
    if (!player) return;
    if (pFocus && FocusTrans) player->LookTo(FocusTrans->position());
    // In a room without enemies the arrow is left as it is.
    if (mLeftEnemyCount > 0) player->ShowArrow(false);
}

Routine Room::RandomWakeEnemy() {
    // A copy: the list is the room's, but the routine outlives nothing it does not own.
    std::vector<Ref<Role>> enemies = mAllEnemies;
    for (const Ref<Role>& enemy : enemies) {
        // Nothing wakes while the run is over (a loss mid-wake); the revive wakes them all.
        if (enemy && !GameIsOver()) enemy->WakeUp();
        // The wait follows skipped enemies too, so ten entries take roughly 0.5 to 1 second in
        // total.
        co_await WaitForSeconds{Random::Range(0.05f, 0.1f)};
    }
}

void Room::FixedUpdate() {
    // The first room is opened with mLockEntrance false, so it skips this phase.
    if (mLockEntrance && !mHasEntered) LockPlayerTarget();
    if (mHasEntered && !mCleared) CheckRoom();
}

void Room::LockPlayerTarget() {
    Trigger* entrance = EntranceTrigger.Get();
    if (!entrance || !entrance->gameObject()->activeSelf()) return;
    if (PlayerController* player = CurPlayer())
        player->LockTarget(entrance->transform(), true, MyDoor.Get() != nullptr);
}

void Room::CheckRoom() {
    PlayerController* player = CurPlayer();
    // A clear that falls into bullet time is put off, not lost: FixedUpdate calls again each
    // physics step until mCleared is set.
    if (GameIsOver() || (player && player->IsInBT())) return;
    if (mLeftEnemyCount <= 0) {
        // Needed because the map's WakeUpAllEnemy calls CheckRoom directly, even on a room already
        // cleared.
        if (mCleared) return;
        HostageGodLike = true;
        // Set before DelRoomClear is raised, so a listener that leads back here cannot raise it
        // again. The hostages also get their flag before the listeners run.
        mCleared = true;
        Debug::LogDebug("HostageLikeGod : {}", HostageGodLike ? "True" : "False");
        for (const Ref<Role>& hostage : mAllHostages) {
            if (hostage) hostage->isGodLike = HostageGodLike;
        }
        DelRoomClear();
        return;
    }
    // A player who already has an enemy target keeps it, even if another enemy is nearer.
    if (!player || player->HasEnemyTarget()) return;
    // With two enemies left, both beyond LockDistance, the lock goes to FocusTrans. Once one of
    // them dies, the other is targeted at any distance.
    if (Role* enemy = GetNearestEnemy(player->transform()->position(), player->LockDistance, true)) {
        player->LockTarget(enemy->transform(), false, false);
    } else if (FocusTrans) {
        player->LockTarget(FocusTrans.Get(), true, false);
    }
}

// Dead roles stay in mAllEnemies, so both branches test RoleHp instead of relying on list
// membership.
Role* Room::GetNearestEnemy(const Vector3& pRefPos, float pMaxDis, bool pLockLast) const {
    if (pLockLast && mLeftEnemyCount <= 1) {
        for (auto it = mAllEnemies.rbegin(); it != mAllEnemies.rend(); ++it) {
            if (*it && (*it)->RoleHp > 0) return it->Get();
        }
        return nullptr;
    }
    Role* nearest = nullptr;
    // Distances are compared squared. For pMaxDis 5 the limit is 25, and an enemy offset by (3, 0,
    // 4) gives 25 and still counts, since just larger values are rejected.
    float best = pMaxDis * pMaxDis;
    for (const Ref<Role>& enemy : mAllEnemies) {
        if (!enemy || enemy->RoleHp <= 0) continue;
        float d = (enemy->transform()->position() - pRefPos).sqrMagnitude();
        if (d > best) continue;
        best = d;
        nearest = enemy.Get();
    }
    return nearest;
}

void Room::KickAround(Transform* pTrans, float pRadius) {
    if (!pTrans) return;
    // A death caused by a kick reaches this room's handlers, which change the count but not the
    // lists, so the iteration stays valid.
    for (const auto* list : {&mAllEnemies, &mAllHostages}) {
        for (const Ref<Role>& role : *list) {
            if (role && role->ReachTarget(pTrans, pRadius) && role->IsAvailable()) role->Kicked(pTrans);
        }
    }
    for (const Ref<NormalKickable>& prop : mAllKickable) {
        NormalKickable* k = prop.Get();
        // The bomb is itself a prop in this list, so the kicker is skipped. Skipping props already
        // kicked keeps bombs from kicking one another back and forth.
        if (!k || k->transform() == pTrans || k->HasBeenKicked()) continue;
        // The limit is exclusive: with a radius of 2, a prop exactly 2 away is not kicked.
        if (Vector3::Distance(k->transform()->position(), pTrans->position()) < pRadius) k->Kicked(pTrans);
    }
}

void Room::WakeUpAllEnemy() {
    for (const Ref<Role>& enemy : mAllEnemies) {
        if (enemy) enemy->WakeUp();
    }
}

void Room::FreezeAllEnemy() {
    for (const Ref<Role>& enemy : mAllEnemies) {
        if (enemy) enemy->Freeze();
    }
}

void Room::WakeUpHostage() {
    for (const Ref<Role>& hostage : mAllHostages) {
        if (hostage) hostage->WakeUp();
    }
}

// Does not raise the clear itself; that is left to CheckRoom, which also waits out bullet time.
// The test before the decrement keeps the count from going below zero.
void Room::OnEnemyDie() {
    if (mLeftEnemyCount > 0) mLeftEnemyCount--;
    // This is the one report that passes mIsLast; those made on entering a room pass false.
    ReportEnemyCount(mIsLast);
    if (mLeftEnemyCount > 0) return;
    for (const Ref<Role>& hostage : mAllHostages) {
        if (hostage) hostage->Win();
    }
}

void Room::OnHostageDie() {
    DelHostageDead();
}

// The exit marker reports the room as cleared; a room already cleared by its check is not
// counted twice.
void Room::OnExitTriggerEnter(GameObject* pCol) {
    // This path does not look at mLeftEnemyCount, so the player can clear a room with enemies
    // still alive.
    if (!pCol || pCol->tag != "Player") return;
    if (Trigger* exit = ExitTrigger.Get()) exit->IsEnabled = false;
    if (mCleared) return;
    mCleared = true;
    DelRoomClear();
}

void Room::ReportEnemyCount(bool pIsLast) const {
    UIManager* ui = UIManager::Instance();
    if (PanelGame* panel = ui ? ui->GetUI<PanelGame>() : nullptr)
        panel->UpdateEnemyCount(mLeftEnemyCount, pIsLast);
}
