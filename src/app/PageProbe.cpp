// What the browser test reads of a running game in a page, as JSON: the frame, the view's
// direction, the pointer, what the aim rests on and the drawable size. Only the browser build has it; it changes
// nothing in the game.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <fmt/format.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "flow/GameManager.h"
#include "objects/KickableUnit.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* kl_probe() {
    static std::string text;
    Vector3 euler{};
    if (Camera* camera = Camera::main()) euler = camera->transform()->eulerAngles();
    const Vector3 pointer = Input::mousePosition();
    std::string aimed;
    bool acting = false;
    if (PlayerController* player = GameManager::Instance()->CurPlayer.Get()) {
        if (KickableUnit* unit = player->AimedUnit()) aimed = unit->gameObject()->name;
        acting = player->IsActing();
    }
    text = fmt::format(R"({{"frame":{},"yaw":{:.3f},"pitch":{:.3f},"pointerDown":{},"pointer":[{:.1f},{:.1f}],)"
                       R"("aimed":"{}","acting":{},"screen":[{},{}]}})",
                       Time::frameCount, euler.y, euler.x, Input::GetMouseButton(0), pointer.x, pointer.y, aimed,
                       acting, Screen::width, Screen::height);
    return text.c_str();
}
#endif
