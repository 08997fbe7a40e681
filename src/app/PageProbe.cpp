// What the browser test reads of a running game in a page, as JSON: the frame, the view's
// direction, the pointer, what the aim rests on and the drawable size. Only the browser build has it; it
// changes nothing in the game.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "enemies/Role.h"
#include "flow/GameManager.h"
#include "map/MapManager.h"
#include "map/Room.h"
#include "objects/KickableUnit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"

namespace {

// The nearest enemy of the current room that can be aimed at, as "[right, up]" in degrees off
// the camera's forward direction; "null" with none.
std::string NearestEnemy(const Transform& camera) {
    MapManager* map = GameManager::Instance()->CurMap.Get();
    Room* room = map ? map->mCurrentRoom.Get() : nullptr;
    if (!room) return "null";
    const Role* nearest = nullptr;
    Vector3 at{};
    float best = INFINITY;
    for (const Ref<Role>& role : room->mAllEnemies) {
        if (!role || role->IsHostage || !role->IsAvailable()) continue;
        const Transform* body = role->BodyTrans() ? role->BodyTrans() : role->transform();
        float d = Vector3::Distance(body->position(), camera.position());
        if (d >= best) continue;
        best = d;
        nearest = role.Get();
        at = body->position();
    }
    if (!nearest) return "null";
    const Vector3 d = at - camera.position();
    const float x = Vector3::Dot(d, camera.right()), y = Vector3::Dot(d, camera.up());
    const float z = Vector3::Dot(d, camera.forward());
    constexpr float kDegrees = 57.2957795f;
    return fmt::format("[{:.3f},{:.3f}]", std::atan2(x, z) * kDegrees, std::atan2(y, z) * kDegrees);
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* kl_probe() {
    static std::string text;
    Vector3 euler{};
    std::string enemy = "null";
    if (Camera* camera = Camera::main()) {
        euler = camera->transform()->eulerAngles();
        enemy = NearestEnemy(*camera->transform());
    }
    const Vector3 pointer = Input::mousePosition();
    std::string aimed;
    bool acting = false;
    if (PlayerController* player = GameManager::Instance()->CurPlayer.Get()) {
        if (KickableUnit* unit = player->AimedUnit()) aimed = unit->gameObject()->name;
        acting = player->IsActing();
    }
    text =
        fmt::format(R"({{"frame":{},"yaw":{:.3f},"pitch":{:.3f},"pointerDown":{},"pointer":[{:.1f},{:.1f}],)"
                    R"("aimed":"{}","acting":{},"screen":[{},{}],"enemy":{}}})",
                    Time::frameCount, euler.y, euler.x, Input::GetMouseButton(0), pointer.x, pointer.y, aimed,
                    acting, Screen::width, Screen::height, enemy);
    return text.c_str();
}
#endif
