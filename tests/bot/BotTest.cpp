/*
 * Checks the input recorder's file format and the bot's aim. The first test captures scripted
 * pointer input frame by frame, saves it, loads it back and then feeds broken files to the loader.
 * The second builds an enemy in the current room, lets the bot play until it releases once and
 * casts a ray along the camera to see what it aimed at.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "bot/AutoPlayer.h"
#include "bot/InputRecorder.h"
#include "enemies/Role.h"
#include "flow/ConstInt.h"
#include "flow/FlowTest.h"
#include "flow/GameManager.h"
#include "map/MapManager.h"
#include "map/Room.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"

class BotTest : public FlowTest {
protected:
    std::string WriteFile(const std::string& pName, const std::string& pText) {
        std::string path = mDataDir + "/" + pName;
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is returned.
        std::ofstream(path) << pText;
        return path;
    }
};

TEST_F(BotTest, RecordingRoundTripsAndBadFilesAreReportedWithTheirLine) {
    InputRecorder recorder;
    std::string error;
    const std::string path = mDataDir + "/run.replay";
    ASSERT_TRUE(recorder.Open(path, 7, 4, error)) << error;
    Input::ScriptTap(0, {10, 20});
    Input::Script(1, Input::Action::Move, {30, 40});
    for (int f = 0; f < 3; ++f) {
        Engine::Get().Frame();
        // Frame() has already moved the counter on, so the frame just run is frameCount - 1; the
        // three passes capture 0, 1 and 2.
        recorder.CaptureFrame(Time::frameCount - 1);
    }
    recorder.NoteLoad(2);
    recorder.Close(3, "abc");
    InputRecorder::Recording r;
    ASSERT_TRUE(InputRecorder::Load(path, r, error)) << error;
    EXPECT_EQ(r.seed, 7u);
    EXPECT_EQ(r.level, 4);
    EXPECT_EQ(r.endFrame, 3);
    EXPECT_EQ(r.hash, "abc");
    ASSERT_EQ(r.events.size(), 2u); // the move after the release is no pointer event
    EXPECT_EQ(r.events[0].action, Input::Action::Down);
    EXPECT_EQ(r.events[1].action, Input::Action::Up);
    EXPECT_EQ(r.events[1].frame, 1);
    EXPECT_EQ(r.loads, std::vector<long long>{2});

    struct Bad {
        const char* text;
        const char* reason;
    };
    const Bad bad[] = {
        {"", "empty"},
        {"{\"seed\":1}\n", ":1: the header needs a seed and a level"},
        {"{\"seed\":1,\"level\":-1}\n{\"f\":1,\"a\":\"jump\",\"x\":0,\"y\":0}\n",
         ":2: unknown action 'jump'"},
        {"{\"seed\":1,\"level\":-1}\n{\"f\":1,\"a\":\"down\"}\n", ":2: an event needs f, a, x and y"},
        {"{\"seed\":1,\"level\":-1}\nnot json\n", ":2: not a JSON object"},
        {"{\"seed\":1,\"level\":-1}\n{\"f\":1,\"a\":\"down\",\"x\":0,\"y\":0}\n", "cut short"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        InputRecorder::Recording out;
        EXPECT_FALSE(InputRecorder::Load(WriteFile("bad.replay", b.text), out, error));
        EXPECT_NE(error.find(b.reason), std::string::npos) << error;
    }
    EXPECT_FALSE(InputRecorder::Load(mDataDir + "/missing.replay", r, error));
}

// The bot's closed-loop aim: whatever the player's drag gains, its release comes with the
// cross-hair on the enemy it chose, here off to the right and below eye level.
TEST_F(BotTest, BotReleasesWithTheCrossHairOnTheEnemy) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Launch"));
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
    // The feet sit 1.6 below the eye and the capsule's centre 0.9 above the feet, so the middle of
    // the target is 0.7 below eye level.
    enemy->transform()->SetPosition(eye + Vector3{2.5f, -1.6f, 3.5f});
    auto* col = enemy->AddComponent<CapsuleCollider>();
    col->SetCenter({0, 0.9f, 0});
    col->SetHeight(1.8f);
    col->SetRadius(0.3f);
    enemy->AddComponent<Role>();
    room->InitRoom();

    AutoPlayer* bot = AutoPlayer::Create(1);
    // Stops in the frame of the first release, so the camera still points where the bot let go.
    for (int frame = 0; frame < 300 && bot->Releases() == 0; ++frame)
        Engine::Get().Frame();
    ASSERT_EQ(bot->Releases(), 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam->position(), cam->forward(), hit, 100, 1u << ConstInt::LAYER_ROLE));
    // The mask lets the ray meet role-layer colliders only, and comparing transforms rules out a
    // hit on some other role in the room.
    EXPECT_EQ(hit.transform, enemy->transform());
}
