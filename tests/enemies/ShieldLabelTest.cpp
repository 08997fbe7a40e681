#include <gtest/gtest.h>

#include "RoleScene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "support/TestEngine.h"

using namespace rolescene;

// The shield's value is drawn over the 3D view, so it must hide where the view hides the
// shield: behind a wall or a closed door, not behind a trigger volume or another body.
class ShieldLabelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Floor();
        Player({0, 0, -20});
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 1.6f, 0});
        cam->AddComponent<Camera>();
        Role* role = Spawn("EnemyShield", {0, 0, 6}, 180);
        ASSERT_NE(role, nullptr);
        label = role->transform()->Find("ShieldLabel/Value")->GetComponent<Graphic>();
        ASSERT_NE(label, nullptr);
    }
    bool Shown() {
        Engine::Get().Frame();
        return label->enabled();
    }
    Graphic* label = nullptr;
};

TEST_F(ShieldLabelTest, HidesBehindWallsAndDoorsOnly) {
    ASSERT_TRUE(Shown());
    struct Case {
        const char* layer;
        bool trigger;
        bool hides;
    };
    for (Case c : {Case{"LAYER_MAP_UNWALKABLE", false, true}, Case{"LAYER_MAP", false, true},
                   Case{"LAYER_KICKABLE", false, true}, Case{"LAYER_MAP", true, false},
                   Case{"LAYER_ROLE", false, false}}) {
        GameObject* between = Wall({0, 1.5f, 3}, {3, 3, 0.1f});
        between->layer = LayerMask::NameToLayer(c.layer);
        between->GetComponent<BoxCollider>()->SetIsTrigger(c.trigger);
        EXPECT_EQ(Shown(), !c.hides) << c.layer << (c.trigger ? " trigger" : "");
        // The door opens (or the wall goes): the value shows again.
        Object::Destroy(between);
        Engine::Get().Frame();
        EXPECT_TRUE(Shown()) << c.layer;
    }
}
