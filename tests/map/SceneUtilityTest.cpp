/*
 * Tests four small scene helpers by running frames by hand: showing a target after a delay,
 * destroying an object after a delay, passing trigger contacts to listeners, and hiding a marker
 * when a tagged object enters. The delays run on game time, so the tests count frames, some at
 * half time scale, to land just before and just after the moment. Contacts are made by calling the
 * callbacks directly, without physics.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/GameManager.h"
#include "map/DelayDestroy.h"
#include "map/DelayShow.h"
#include "map/Trigger.h"
#include "map/TriggerHide.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "player/PlayerController.h"
#include "support/TestEngine.h"

class SceneUtilityTest : public EngineTest {
protected:
    // A DelayShow whose target is set before it wakes, as the scene data does.
    DelayShow* MakeDelayShow() {
        mTarget = GameObject::Create("Buttons");
        GameObject* go = GameObject::Create("Panel");
        go->SetActive(false);
        auto* d = go->AddComponent<DelayShow>();
        d->mGoShow = mTarget;
        // Waking hides the target. On an active panel AddComponent would wake the component at
        // once, with mGoShow still unset.
        go->SetActive(true);
        return d;
    }
    // Frames of 1/30 s each at time scale 1.
    void Seconds(float s) { Engine::Get().RunFrames(static_cast<int>(s * 30 + 0.5f)); }

    GameObject* mTarget = nullptr;
};

TEST_F(SceneUtilityTest, DelayShowHidesAtCreationAndShowsAfterTheDelay) {
    DelayShow* d = MakeDelayShow();
    EXPECT_FALSE(mTarget->activeSelf());
    d->SetDelay(1.0f);
    Seconds(0.9f);
    EXPECT_FALSE(mTarget->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(mTarget->activeSelf());
}

TEST_F(SceneUtilityTest, DelayShowSecondDelayReplacesTheFirst) {
    DelayShow* d = MakeDelayShow();
    d->SetDelay(0.5f);
    Seconds(0.2f);
    // Set at 0.2 s, this moves the show from 0.5 s to 1.2 s; the checks at 0.7 s and 1.3 s lie on
    // either side of it.
    d->SetDelay(1.0f);
    Seconds(0.5f); // past the first delay
    EXPECT_FALSE(mTarget->activeSelf());
    Seconds(0.6f);
    EXPECT_TRUE(mTarget->activeSelf());
}

TEST_F(SceneUtilityTest, DelayShowHideDuringTheDelayCancelsTheShow) {
    DelayShow* d = MakeDelayShow();
    d->SetDelay(1.0f);
    Seconds(0.5f);
    d->Hide();
    Seconds(2.0f);
    EXPECT_FALSE(mTarget->activeSelf());
}

TEST_F(SceneUtilityTest, DelayShowZeroOrNegativeShowsAtOnce) {
    for (float delay : {0.0f, -1.0f}) {
        DelayShow* d = MakeDelayShow();
        d->SetDelay(delay);
        EXPECT_TRUE(mTarget->activeSelf()) << delay;
    }
}

TEST_F(SceneUtilityTest, DelayShowFollowsGameTime) {
    DelayShow* d = MakeDelayShow();
    Time::timeScale = 0.5f;
    d->SetDelay(1.0f);
    // At half scale 1.5 s of frames make 0.75 s of game time, short of the delay; 0.6 s more bring
    // it to 1.05 s.
    Seconds(1.5f);
    EXPECT_FALSE(mTarget->activeSelf());
    Seconds(0.6f);
    EXPECT_TRUE(mTarget->activeSelf());
}

TEST_F(SceneUtilityTest, DelayDestroyRemovesTheObjectAfterItsDelayInGameTime) {
    Time::timeScale = 0.5f;
    GameObject* go = GameObject::Create("Debris");
    go->SetActive(false);
    go->AddComponent<DelayDestroy>()->DelayTime = 1.0f;
    go->SetActive(true);
    // The Ref turns false once the object is destroyed, whereas go would be left dangling.
    Ref<GameObject> debris(go);
    Seconds(1.9f); // 0.95 s of game time
    EXPECT_TRUE(debris);
    Seconds(0.2f);
    EXPECT_FALSE(debris);
}

TEST_F(SceneUtilityTest, TriggerPassesContactsOnlyWhileEnabled) {
    auto* t = GameObject::Create("Entrance")->AddComponent<Trigger>();
    t->OnTriggerEnter(nullptr); // no listeners: nothing happens
    std::vector<const char*> seen;
    // It starts as a real object, so that the null check below proves the listener was handed
    // null.
    GameObject* other = t->gameObject();
    t->onTriggerEnter = [&](GameObject* g) {
        seen.push_back("enter");
        other = g;
    };
    t->onTriggerStay = [&](GameObject*) { seen.push_back("stay"); };
    t->onTriggerExit = [&](GameObject*) { seen.push_back("exit"); };
    t->OnTriggerEnter(nullptr);
    t->OnTriggerStay(nullptr);
    t->OnTriggerExit(nullptr);
    EXPECT_EQ(seen, (std::vector<const char*>{"enter", "stay", "exit"}));
    EXPECT_EQ(other, nullptr); // a contact without a collider has no object
    t->IsEnabled = false;
    t->OnTriggerEnter(nullptr);
    t->OnTriggerStay(nullptr);
    t->OnTriggerExit(nullptr);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SceneUtilityTest, TriggerHideFiresOnceForItsTags) {
    GameObject* playerGo = GameObject::Create("Player");
    auto* player = playerGo->AddComponent<PlayerController>();
    GameObject* arrow = GameObject::Create("Arrow", playerGo->transform());
    player->mArrowSign = arrow;
    // The marker finds the arrow through the current player, so this must be set before the first
    // matching entry.
    GameManager::Instance()->CurPlayer = player;

    GameObject* marker = GameObject::Create("Marker");
    auto* hide = marker->AddComponent<TriggerHide>();
    hide->mTriggerTags = {"Player", "Kickable"};
    GameObject* prop = GameObject::Create("Crate");
    hide->OnObjectEnter(prop); // "Untagged"
    hide->OnObjectEnter(nullptr);
    hide->OnTriggerEnter(nullptr);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(arrow->activeSelf());

    prop->tag = "Kickable";
    hide->OnObjectEnter(prop);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_FALSE(arrow->activeSelf());

    // The arrow is shown again by hand: the player's tag is also on the list, so a second firing
    // would hide it once more.
    arrow->SetActive(true);
    playerGo->tag = "Player";
    hide->OnObjectEnter(playerGo);
    EXPECT_TRUE(arrow->activeSelf());
}
