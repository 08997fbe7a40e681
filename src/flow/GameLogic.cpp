/*
 * Takes one level run from set-up to its result. Start finds or builds the map and player,
 * publishes them in GameManager and hooks their events to the win, lose and continue methods. Wins
 * and losses both pass through Decide, which freezes the run and later shows one result;
 * mIsGameOver is the latch that GameContinue opens again.
 */
#include "flow/GameLogic.h"

#include "audio/AudioManager.h"
#include "flow/ConstStr.h"
#include "flow/GameManager.h"
#include "flow/PlayerData.h"
#include "flow/Settings.h"
#include "map/MapManager.h"
#include "map/Room.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Reflect.h"
#include "player/PlayerController.h"
#include "publisher/ZVAdClient.h"
#include "ui/PanelGame.h"
#include "ui/PanelLose.h"
#include "ui/PanelMain.h"
#include "ui/PanelWin.h"
#include "ui/UIManager.h"

KL_REGISTER(GameLogic, MonoBehaviour) {
    t.Field("Player", &GameLogic::Player).Field("Map", &GameLogic::Map);
    t.Method("onRewardedComplete", &GameLogic::onRewardedComplete);
}

void GameLogic::Start() {
    Application::targetFrameRate = 30;
    Settings* settings = Settings::Instance();
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SetSoundOn(settings->GetBool(SettingKey::Toggle_Sound));
        audio->mIsVibrateOn = settings->GetBool(SettingKey::Toggle_Vibrate);
    }
    // A scene that supplies both objects is used as it is; if either is missing, both are taken
    // from templates. On failure Start ends here, before the run is published or a panel opens.
    if ((!Player || !Map) && !BuildLevelRun()) return;
    GameManager* gm = GameManager::Instance();
    // GameOver and GameContinue reach the player and the map through GameManager, not through the
    // fields here, so both must name the same objects.
    gm->CurGame = this;
    gm->CurPlayer = Player;
    gm->CurMap = Map;
    Player->InitPlayer();
    Map->InitMap();
    InstallCallbacks();
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI<PanelMain>();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGMusic(SoundType::Music_Main, 1);
    Transform* level = Map->transform()->parent();
    Debug::Log("Level run set up: level {} on '{}'", PlayerData::Instance()->CurrentLevel,
               level ? level->gameObject()->name : Map->gameObject()->name);
}

// A missing template is a content error: the run stops with a clear message.
bool GameLogic::BuildLevelRun() {
    GameManager* gm = GameManager::Instance();
    const std::string name = gm->GetLevelTemplateName();
    // An empty name yields a null prefab instead of a load of the bare folder path; the check on
    // Map below then reports it.
    auto level = name.empty() ? nullptr : Resources::Load<Prefab>(ConstStr::PATH_LEVELS + name);
    GameObject* levelGo = Instantiate(level);
    Map = levelGo ? levelGo->GetComponentInChildren<MapManager>(true) : nullptr;
    if (!Map) {
        Engine::Get().ReportFatal(fmt::format("No level template with a map for level {} ('{}')",
                                              PlayerData::Instance()->CurrentLevel, name));
        return false;
    }
    // An empty string means the map is usable. The check comes before the player is created, so a
    // bad template never gets one.
    if (std::string error = Map->ContentError(); !error.empty()) {
        Engine::Get().ReportFatal(
            fmt::format("Level template '{}{}': {}", ConstStr::PATH_LEVELS, name, error));
        return false;
    }
    auto playerPrefab = Resources::Load<Prefab>(ConstStr::PATH_PLAYER);
    Transform* spawn = Map->SpawnTrans.Get();
    // The spawn's yaw turns the body; its pitch is the opening view's, given to the camera.
    const Vector3 facing = spawn ? spawn->eulerAngles() : Vector3::zero();
    // With spawn angles of pitch 10 and yaw 90 the body gets (0, 90, 0) and SetViewPitch below
    // receives the 10. Without a spawn the prefab's own placement stands.
    GameObject* playerGo =
        spawn ? Instantiate(playerPrefab, spawn->position(), Quaternion::Euler(0, facing.y, 0))
              : Instantiate(playerPrefab);
    Player = playerGo ? playerGo->GetComponent<PlayerController>() : nullptr;
    if (!Player) {
        Engine::Get().ReportFatal("The player template has no PlayerController");
        return false;
    }
    Player->SetViewPitch(PlayerController::NormalizeAngle(facing.x));
    gm->CurPlayer = Player;
    return true;
}

void GameLogic::InstallCallbacks() {
    // The callbacks hold a Ref and test it, so an event raised after this object is gone does
    // nothing.
    Ref<GameLogic> self(this);
    Player->DelDie = [self](float d) {
        if (self) self->GameLose(d);
    };
    Player->DelReborn = [self] {
        if (self) self->GameContinue();
    };
    Map->DelClear = [self](float d) {
        if (self) self->GameWin(d);
    };
    Map->DelHostageDead = [self] {
        if (self) self->HostageDie();
    };
}

void GameLogic::GameWin(float pDelay) {
    Decide(&GameLogic::DelayWin, pDelay);
}

void GameLogic::GameLose(float pDelay) {
    Decide(&GameLogic::DelayLose, pDelay);
}

// A level run is decided once: the first win or loss freezes the run and shows its panel after
// the delay in game time; a later decision is ignored.
void GameLogic::Decide(void (GameLogic::*pShow)(), float pDelay) {
    // If a hostage's death has started its 0.5 s delay, a win arriving within it stops here and
    // the loss stands.
    if (mIsGameOver) return;
    // The freeze takes effect at once; pDelay holds back only the panel.
    GameOver();
    // GameContinue clears the latch without cancelling pending calls, so an earlier result could
    // still be queued when a new one is decided.
    CancelInvoke(&GameLogic::DelayWin);
    CancelInvoke(&GameLogic::DelayLose);
    // Zero, negative and tiny delays show the result within this same call, without a timer.
    if (pDelay < 0.0001f) {
        (this->*pShow)();
    } else {
        Invoke(pShow, pDelay);
    }
}

void GameLogic::HostageDie() {
    // Set before Decide is asked, so the flag records the death even when the run is already
    // decided.
    mHostageDie = true;
    GameLose(0.5f);
}

void GameLogic::GameOver() {
    mIsGameOver = true;
    GameManager* gm = GameManager::Instance();
    if (PlayerController* p = gm->CurPlayer.Get()) p->FreezePlayer();
    MapManager* map = gm->CurMap.Get();
    // Only the current room's enemies are frozen; with no map or no room this step is skipped.
    if (Room* room = map ? map->CurrentRoom() : nullptr) room->FreezeAllEnemy();
}

void GameLogic::GameContinue() {
    // Opens the latch, so the continued run can be won or lost again. The rest undoes what
    // PlayResult and GameOver did: music, HUD, then player and enemies.
    mIsGameOver = false;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGMusic(SoundType::Music_Play, 1);
    UIManager* ui = UIManager::Instance();
    if (PanelGame* game = ui ? ui->GetUI<PanelGame>() : nullptr) game->ShowHud(true);
    GameManager* gm = GameManager::Instance();
    if (PlayerController* p = gm->CurPlayer.Get()) p->WakeUpPlayer();
    if (MapManager* map = gm->CurMap.Get()) map->WakeUpAllEnemy(2);
}

// The HUD's top (the enemy count, the hearts) steps aside for the result panel, and the music
// stops for the result's jingle.
void GameLogic::PlayResult(SoundType pJingle) {
    UIManager* ui = UIManager::Instance();
    if (PanelGame* game = ui ? ui->GetUI<PanelGame>() : nullptr) game->ShowHud(false);
    AudioManager* audio = AudioManager::Instance();
    // The HUD is already hidden by now; a missing audio manager costs only the sound.
    if (!audio) return;
    audio->StopBGMusic();
    audio->PlaySound(pJingle, 1);
}

void GameLogic::DelayWin() {
    PlayResult(SoundType::Level_Win);
    // Runs before the panel opens and before CurrentLevel is read for the ad client, so both work
    // from the data as AddLevel leaves it.
    PlayerData::Instance()->AddLevel();
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI<PanelWin>();
    ZVAdClient::Instance()->OnResultShow(true, PlayerData::Instance()->CurrentLevel);
}

// Unlike a win, a loss makes no AddLevel call before its panel and report.
void GameLogic::DelayLose() {
    PlayResult(SoundType::Level_Lose);
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI<PanelLose>();
    ZVAdClient::Instance()->OnResultShow(false, PlayerData::Instance()->CurrentLevel);
}

// Passes the string on unread; its meaning is left to the ad client. The method is also registered
// by name above, so renaming it means changing that entry too.
void GameLogic::onRewardedComplete(const std::string& ret) {
    Debug::LogDebug("onRewardedComplete: {}", ret);
    ZVAdClient::Instance()->FinishedPlayingMovieAd(ret);
}
