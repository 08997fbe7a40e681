/*
 * Runs the launch sequence: checks the configuration, starts the services, requests the first
 * level, then hooks up the remote configuration handler. When that handler is called, it parses
 * the remote skin list and replaces the player's offer order with it.
 */
#include "flow/InitLogic.h"

#include <cerrno>
#include <cstdlib>

#include "flow/GameConfig.h"
#include "flow/GameManager.h"
#include "flow/PlayerData.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Reflect.h"
#include "platform/native/Loom.h"
#include "publisher/LocalNotificationManager.h"
#include "publisher/ZVAdClient.h"
#include "publisher/ZVTools.h"
#include "publisher/ZelvoAnalytics.h"

KL_REGISTER(InitLogic, MonoBehaviour) {}

void InitLogic::Start() {
    // A broken configuration must stop the run before any record is written.
    if (!GameConfig::Instance()) {
        Engine::Get().ReportFatal("GameConfig is missing or invalid; cannot start");
        return;
    }
    ZelvoAnalytics::Instance()->Init();
    ZVAdClient::Instance()->InitSdk();
    LocalNotificationManager::Instance();
    Loom::Current();
    Input::multiTouchEnabled = false;
    Application::targetFrameRate = 30;
    // The scene changes only at the end of the frame, so the handler below is still installed.
    // That handler is static and does not depend on this component staying alive.
    GameManager::Instance()->LoadLevel();
    // The tools hand the native side's notice to the main thread before raising this.
    ZVTools::Instance()->onRemoteConfigHandler = &InitLogic::ReviceRemote;
}

std::vector<int> InitLogic::ParseIdList(const std::string& text) {
    std::vector<int> out;
    size_t start = 0;
    // Start may equal the size after a trailing comma; substr then gives an empty piece, which is
    // skipped. "3,x,5," yields 3 and 5.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string piece =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        // strtol sets errno on overflow but never clears it, so an old error would reject a good
        // number.
        errno = 0;
        long v = std::strtol(piece.c_str(), &end, 10);
        // The end check rejects pieces such as "12a", and the range check matters where long is
        // wider than int.
        bool whole = !piece.empty() && end && *end == '\0' && errno == 0 && v >= INT32_MIN && v <= INT32_MAX;
        if (whole) out.push_back(static_cast<int>(v));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

void InitLogic::ReviceRemote() {
    std::string value = ZVTools::Instance()->ConfigValueForKey("SkinIDList");
    if (value.empty()) return;
    std::vector<int> ids = ParseIdList(value);
    // A list without one valid number keeps the present order. The new order is not saved here but
    // goes out with the record's next save.
    if (!ids.empty()) PlayerData::Instance()->SkinIDList = std::move(ids);
}
