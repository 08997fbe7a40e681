#pragma once
#include <functional>

#include "flow/PlayerData.h"
#include "flow/Settings.h"
#include "objects/NormalKickable.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshSourceBox.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerController.h"
#include "support/TestEngine.h"

// A headless floor with the shipped player template standing at the origin facing +z, and
// helpers to place props and drive the real scripted pointer. Records start fresh.
class PlayerWorld : public EngineTest {
protected:
    void SetUp() override {
        PlayerData::Unload();
        Settings::Unload();
        EngineTest::SetUp();
        Floor({0, -0.5f, 0}, {40, 1, 40});
    }
    void TearDown() override {
        Time::timeScale = 1;
        Time::fixedDeltaTime = 0.02f;
        EngineTest::TearDown();
        PlayerData::Unload();
        Settings::Unload();
    }

    static GameObject* Floor(const Vector3& centre, const Vector3& size) {
        GameObject* go = GameObject::Create("Floor");
        go->layer = 9;
        go->transform()->SetPosition(centre);
        go->transform()->SetLocalScale(size);
        go->AddComponent<BoxCollider>();
        go->AddComponent<NavMeshSourceBox>();
        return go;
    }

    PlayerController* SpawnPlayer() {
        GameObject* go = Object::Instantiate(Resources::Load<Prefab>("Prefabs/Player"), Vector3::zero(),
                                             Quaternion::identity());
        player = go ? go->GetComponent<PlayerController>() : nullptr;
        if (player) player->InitPlayer();
        Frames(2);
        return player;
    }

    // A 0.5 m crate of mass 2 standing on a static pedestal, its centre at `at`.
    NormalKickable* Prop(const Vector3& at, bool holdable = false) {
        Floor({at.x, (at.y - 0.25f) * 0.5f, at.z}, {0.6f, at.y - 0.25f, 0.6f})->layer = 10;
        GameObject* go = GameObject::Create("Crate");
        go->layer = 12;
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        go->AddComponent<MeshFilter>()->SetMeshName("Cube");
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(Resources::Load<Material>("Materials/Box"));
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
        auto* prop = go->AddComponent<NormalKickable>();
        prop->IsHoldable = holdable;
        return prop;
    }

    static Transform* Entrance(const Vector3& at) {
        GameObject* go = GameObject::Create("Entrance");
        go->transform()->SetPosition(at);
        return go->transform();
    }

    void Frames(int n) { Engine::Get().RunFrames(n); }
    // Runs frames until `done` holds (or `cap` frames); returns the frames it took, -1 if never.
    int FramesUntil(const std::function<bool()>& done, int cap = 300) {
        for (int i = 0; i < cap; ++i) {
            if (done()) return i;
            Engine::Get().Frame();
        }
        return done() ? cap : -1;
    }
    // A drag from the screen centre by `delta` pixels over `frames`, released the frame after.
    void Drag(Vector2 delta, int frames = 6) {
        const Vector2 c{270, 480};
        Input::ScriptDrag(Time::frameCount, c, c + delta, frames);
    }
    // Pixels of a sideways drag that turn the body by `degrees` with the controller's gains.
    float YawPixels(float degrees) const { return degrees / (player->CamHSpeed * player->mCamMoveFactor); }
    float PitchPixels(float degrees) const { return degrees / (player->CamVSpeed * player->mCamMoveFactor); }

    PlayerController* player = nullptr;
};
