/*
 * Tests the recording format and the aim of the automatic player. The recording tests write a file
 * through the recorder, load it back, and then feed the loader damaged files to see that each is
 * refused with a telling message. The aiming tests load a real level, add a bare enemy at a chosen
 * place and step frames until the bot first lets go. A ray cast from the camera then shows what
 * the cross-hair was on at that moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "bot/AutoPlayer.h"
#include "bot/InputRecorder.h"
#include "enemies/Role.h"
#include "flow/ConstInt.h"
#include "flow/FlowTest.h"
#include "flow/GameManager.h"
#include "flow/PlayerData.h"
#include "map/MapManager.h"
#include "map/Room.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"

class BotTest : public FlowTest {
protected:
    // The stream is a temporary that closes at the end of its statement, so the text is fully on
    // disk before the path is handed back. A file of the same name is overwritten, which lets the
    // table of bad files reuse one name.
    std::string WriteFile(const std::string& pName, const std::string& pText) {
        std::string path = mDataDir + "/" + pName;
        std::ofstream(path) << pText;
        return path;
    }
};

TEST_F(BotTest, RecordingRoundTripsAndBadFilesAreReportedWithTheirLine) {
    InputRecorder recorder;
    std::string error;
    const std::string path = mDataDir + "/run.replay";
    PlayerData::Instance()->CurrentLevel = 4; // as --level 4 leaves it: in memory only
    ASSERT_TRUE(recorder.Open(path, 7, error)) << error;
    Input::ScriptTap(0, {10, 20});
    Input::Script(1, Input::Action::Move, {30, 40});
    for (int f = 0; f < 3; ++f) {
        Engine::Get().Frame();
        // By now the frame count has moved past the frame just run, so the events are filed under
        // the count less one. The tap's release is thus expected at frame 1, not 2.
        recorder.CaptureFrame(Time::frameCount - 1);
    }
    recorder.NoteLoad(2);
    ASSERT_TRUE(recorder.Close(3, "abc"));
    InputRecorder::Recording r;
    ASSERT_TRUE(InputRecorder::Load(path, r, error)) << error;
    EXPECT_EQ(r.seed, 7u);
    // The level comes from the player record as it stood in memory when Open was called, so it
    // must be set before that call.
    EXPECT_EQ(r.level, 4);
    EXPECT_EQ(r.records["PlayerData"]["CurrentLevel"], 4);
    EXPECT_TRUE(r.records["Settings"].is_object());
    EXPECT_EQ(r.endFrame, 3);
    EXPECT_EQ(r.hash, "abc");
    ASSERT_EQ(r.events.size(), 2u); // the move after the release is no pointer event
    EXPECT_EQ(r.events[0].action, Input::Action::Down);
    EXPECT_EQ(r.events[1].action, Input::Action::Up);
    EXPECT_EQ(r.events[1].frame, 1);
    EXPECT_EQ(r.loads, std::vector<long long>{2});

    const std::string build = Application::buildGUID();
    // Builds a header line with the running build's own version, so that a case fails for the
    // field it is meant to break and not for a foreign build.
    auto header = [&](const std::string& fields) {
        return R"({"version":")" + build + R"(","records":{},"preferences":{},)" + fields + "}\n";
    };
    const std::string ok = header(R"("seed":1,"level":1)");
    struct Bad {
        std::string text;
        const char* reason;
    };
    // Each text has one fault, and the reason is the part of the message that must appear; ":1:"
    // and ":2:" are the line it is reported on. The seed 4294967296 is one past the unsigned
    // 32-bit range. "cut short" is a file without its end line, and the last case has an event at
    // frame 9 although the recording ends at 5.
    const Bad bad[] = {
        {"", "empty"},
        {header(R"("seed":1)"), ":1: the header needs a seed"},
        {header(R"("seed":4294967296,"level":1)"), ":1: the header needs a seed"},
        {header(R"("seed":1,"level":-1)"), ":1: the level must be from 1 to"},
        {R"({"seed":1,"level":1,"records":{},"preferences":{}})"
         "\n",
         ":1: the header names no build"},
        {R"({"version":"0.0.1-other","seed":1,"level":1,"records":{},"preferences":{}})"
         "\n",
         "recorded by build 0.0.1-other, and this is build"},
        {ok + R"({"f":1,"a":"jump","x":0,"y":0})"
              "\n",
         ":2: unknown action 'jump'"},
        {ok + R"({"f":1,"a":"down"})"
              "\n",
         ":2: an event needs f, a, x and y"},
        {ok + "not json\n", ":2: not a JSON object"},
        {ok + R"({"f":1,"a":"down","x":0,"y":0})"
              "\n",
         "cut short"},
        {ok + R"({"end":99999999999})"
              "\n",
         ":2: the end needs a frame from 0 to 2592000"},
        {ok + R"({"f":-3,"a":"load"})"
              "\n",
         ":2: a frame must be from 0 to"},
        {ok + R"({"f":9,"a":"down","x":0,"y":0})"
              "\n"
              R"({"end":5})"
              "\n",
         "frame 9 is past the end 5"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        InputRecorder::Recording out;
        EXPECT_FALSE(InputRecorder::Load(WriteFile("bad.replay", b.text), out, error));
        EXPECT_NE(error.find(b.reason), std::string::npos) << error;
    }
    EXPECT_FALSE(InputRecorder::Load(mDataDir + "/missing.replay", r, error));
}

// A recording that cannot be written is said once on stderr and its close reports it.
TEST_F(BotTest, ARecordingOnAFullDiskIsReported) {
    InputRecorder recorder;
    std::string error;
    // On Linux /dev/full opens normally and refuses writes with "No space left on device", so Open
    // succeeds and the failure shows only later.
    ASSERT_TRUE(recorder.Open("/dev/full", 1, error)) << error;
    testing::internal::CaptureStderr();
    for (int f = 0; f < 3; ++f)
        recorder.NoteLoad(f);
    EXPECT_FALSE(recorder.Close(3, "abc"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot write the recording '/dev/full': No space left on device"), std::string::npos)
        << said;
    // Searches on from just behind the first hit; finding nothing proves that the three notes and
    // the close together gave a single message.
    EXPECT_EQ(said.find("cannot write", said.find("cannot write") + 1), std::string::npos) << said;
}

// The bot's closed-loop aim: whatever the player's drag gains, its release comes with the
// cross-hair on the enemy it chose, here off to the right and below eye level.
TEST_F(BotTest, BotReleasesWithTheCrossHairOnTheEnemy) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Launch"));
    // Gives the scene a few frames to set up its map, room and player before they are fetched.
    Engine::Get().RunFrames(2);
    MapManager* map = GameManager::Instance()->CurMap.Get();
    PlayerController* player = GameManager::Instance()->CurPlayer.Get();
    ASSERT_TRUE(map && player && map->CurrentRoom());
    Room* room = map->CurrentRoom();
    Transform* cam = player->GetComponentInChildren<Camera>()->transform();
    Vector3 eye = cam->position();
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->layer = ConstInt::LAYER_ROLE;
    enemy->transform()->SetParent(room->transform(), true);
    // The enemy's origin is at his feet, 1.6 below the eye. The capsule's centre sits 0.9 higher,
    // so the middle of the body is 0.7 below eye level. 2.5 across and 3.5 along z put him about
    // 36 degrees off the z axis.
    enemy->transform()->SetPosition(eye + Vector3{2.5f, -1.6f, 3.5f});
    auto* col = enemy->AddComponent<CapsuleCollider>();
    col->SetCenter({0, 0.9f, 0});
    col->SetHeight(1.8f);
    col->SetRadius(0.3f);
    enemy->AddComponent<Role>();
    // Called after the enemy is parented to the room, so that the room can take him in with the
    // rest.
    room->InitRoom();

    AutoPlayer* bot = AutoPlayer::Create(1);
    // Stops in the very frame of the release, before the camera can move on; the limit keeps a bot
    // that never fires from hanging the test.
    for (int frame = 0; frame < 300 && bot->Releases() == 0; ++frame)
        Engine::Get().Frame();
    ASSERT_EQ(bot->Releases(), 1);
    RaycastHit hit;
    // The mask leaves only the role layer, so scenery in front of the enemy cannot take the hit.
    ASSERT_TRUE(Physics::Raycast(cam->position(), cam->forward(), hit, 100, 1u << ConstInt::LAYER_ROLE));
    EXPECT_EQ(hit.transform, enemy->transform());
}

namespace {
// Level 1's room with its own enemies out of the fight and one bare enemy at eye level beside the
// player, pSide 1 to the right, -1 to the left, well out of the opening view.
Transform* EnemyBeside(float pSide) {
    // EXPECT is used because ASSERT cannot return from a function with a result. A setup that
    // fails gives null below, and the caller asserts on that.
    EXPECT_TRUE(Engine::Get().LoadSceneNow("Launch"));
    Engine::Get().RunFrames(2);
    MapManager* map = GameManager::Instance()->CurMap.Get();
    PlayerController* player = GameManager::Instance()->CurPlayer.Get();
    if (!map || !player || !map->CurrentRoom()) return nullptr;
    Room* room = map->CurrentRoom();
    Vector3 eye = player->GetComponentInChildren<Camera>()->transform()->position();
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->layer = ConstInt::LAYER_ROLE;
    enemy->transform()->SetParent(room->transform(), true);
    // 2.8 to the side and 1.0 along z is about 70 degrees off the z axis.
    enemy->transform()->SetPosition(eye + Vector3{pSide * 2.8f, -1.6f, 1.0f});
    auto* col = enemy->AddComponent<CapsuleCollider>();
    col->SetCenter({0, 0.9f, 0});
    col->SetHeight(1.8f);
    col->SetRadius(0.3f);
    Role* lone = enemy->AddComponent<Role>();
    room->InitRoom();
    // Runs after InitRoom because the list has to hold the room's enemies by then; with no hit
    // points left, all but the added one stop being targets.
    for (const Ref<Role>& e : room->mAllEnemies) {
        if (e.Get() != lone) e->RoleHp = 0;
    }
    return enemy->transform();
}
} // namespace

// The human-like bot with no enemy in view looks around the room as a person would: its first
// sweep turns the same way whichever side the enemy stands on (it knows nothing of him), and it
// finds him either way and lets go with the cross-hair on him.
TEST_F(BotTest, TheHumanLooksAroundForAnEnemyOutOfViewAndFindsHim) {
    float firstTurn[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        Transform* enemy = EnemyBeside(run == 0 ? 1.0f : -1.0f);
        ASSERT_NE(enemy, nullptr);
        AutoPlayer* bot = AutoPlayer::Create(1);
        // Both runs use the same seed, so the enemy's side is the only thing that differs between
        // them.
        bot->PlayAsHuman(5);
        Transform* cam = GameManager::Instance()->CurPlayer->GetComponentInChildren<Camera>()->transform();
        for (int frame = 0; frame < 30 * 20 && bot->Releases() == 0; ++frame) {
            Engine::Get().Frame();
            // Yaw is 0 along the z axis and positive towards x. The first value beyond 10 degrees
            // is kept as the direction of the sweep, which ignores small sway; 0 means none has
            // been recorded yet.
            const float yaw = std::atan2(cam->forward().x, cam->forward().z) * Mathf::Rad2Deg;
            if (firstTurn[run] == 0 && std::abs(yaw) > 10) firstTurn[run] = yaw;
        }
        ASSERT_EQ(bot->Releases(), 1) << "run " << run;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(cam->position(), cam->forward(), hit, 100, 1u << ConstInt::LAYER_ROLE));
        EXPECT_EQ(hit.transform, enemy) << "run " << run;
        // The old bot must be gone before the next run creates its own, and the destruction needs
        // a frame to take effect.
        Object::Destroy(bot->gameObject());
        Engine::Get().Frame();
    }
    // The product is positive only if both turns have the same sign: 12 and 15 pass, 12 and -15 do
    // not. A run that never turned far enough leaves 0 and fails as well.
    EXPECT_GT(firstTurn[0] * firstTurn[1], 0) << "first turns " << firstTurn[0] << " and " << firstTurn[1];
}
