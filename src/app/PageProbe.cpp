// What the browser test reads of a running game in a page: the frame, the view's direction and
// the pointer, as JSON. Only the browser build has it; it changes nothing in the game.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <fmt/format.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* kl_probe() {
    static std::string text;
    Vector3 euler{};
    if (Camera* camera = Camera::main()) euler = camera->transform()->eulerAngles();
    const Vector3 pointer = Input::mousePosition();
    text = fmt::format(R"({{"frame":{},"yaw":{:.3f},"pitch":{:.3f},"pointerDown":{},"pointer":[{:.1f},{:.1f}]}})",
                       Time::frameCount, euler.y, euler.x, Input::GetMouseButton(0) ? "true" : "false", pointer.x,
                       pointer.y);
    return text.c_str();
}
#endif
