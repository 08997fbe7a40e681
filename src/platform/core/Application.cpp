/*
 * Holds the process-wide application state in one static struct and answers questions about the
 * device from an override first, then from the environment. Engine::Init calls Init, which sets
 * the data folder; until then persistentDataPath returns an empty string. Shutdown drops only the
 * list of opened addresses, so the build id, language and model overrides carry over into the next
 * Init in the same process.
 */
#include "platform/core/Application.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "BuildInfo.h"
#include "platform/core/ChildProcess.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/WebPage.h"

namespace {

struct AppState {
    std::string buildGUID = KL_BUILD_ID;
    std::string dataPath;
    std::vector<std::string> opened;
    std::optional<SystemLanguage> language;
    std::optional<std::string> deviceModel;
};

AppState& S() {
    static AppState s;
    return s;
}

// A variable set to an empty string counts as unset. With only HOME=/home/a the result is
// /home/a/.local/share/kickline; with neither variable it is a folder relative to the working
// directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kickline";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/kickline";
    return "kickline-data";
}

bool HasWebScheme(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    return starts("http://") || starts("https://");
}

} // namespace

void Application::Quit() {
    Engine::Get().Quit(0);
}
const std::string& Application::buildGUID() {
    return S().buildGUID;
}
void Application::SetBuildGUID(const std::string& id) {
    S().buildGUID = id;
}
std::string Application::version() {
    return KL_VERSION;
}
const std::string& Application::persistentDataPath() {
    return S().dataPath;
}
const std::vector<std::string>& Application::OpenedURLs() {
    return S().opened;
}

void Application::Init(const std::string& dataDir) {
    AppState& s = S();
    s.dataPath = dataDir.empty() ? DefaultDataDir() : dataDir;
    s.opened.clear();
    targetFrameRate = 30;
    std::error_code ec;
    // A folder that already exists sets no error. A real failure is only logged: the path stays
    // set and the run goes on.
    std::filesystem::create_directories(s.dataPath, ec);
    if (ec) Debug::LogError("Cannot create the data folder '{}': {}", s.dataPath, ec.message());
}

void Application::Shutdown() {
    S().opened.clear();
}

bool Application::OpenURL(const std::string& url) {
    if (!HasWebScheme(url)) {
        Debug::LogWarning("Refused to open an address that is not http or https");
        return false;
    }
    // Recorded before any launch, so the list also holds addresses that a headless run skipped or
    // that failed to open.
    S().opened.push_back(url);
    if (Engine::Get().headless()) {
        Debug::Log("Open address (headless, not launched)");
        return true;
    }
    // Must come before the spawn below, which always returns -1 in a browser build.
    if (WebPage::Present()) {
        if (WebPage::OpenUrl(url)) return true;
        Debug::LogWarning("The browser did not open the address (a pop-up blocker?)");
        return false;
    }
    // Success means that the opener process started, not that a page was shown.
    if (ChildProcess::SpawnDetached({"xdg-open", url}) < 0) {
        Debug::LogWarning("Cannot start the address opener");
        return false;
    }
    return true;
}

SystemLanguage Application::LanguageFromLocale(const std::string& locale) {
    auto starts = [&](const char* p) { return locale.rfind(p, 0) == 0; };
    // The Traditional prefixes go before the plain "zh" test, which would swallow them:
    // "zh_TW.UTF-8" stops here, while "zh_CN.UTF-8" falls through to Simplified.
    if (starts("zh_TW") || starts("zh_HK") || starts("zh_MO") || starts("zh-Hant"))
        return SystemLanguage::ChineseTraditional;
    if (starts("zh")) return SystemLanguage::ChineseSimplified;
    static const std::pair<const char*, SystemLanguage> table[] = {
        {"en", SystemLanguage::English},    {"ja", SystemLanguage::Japanese},
        {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
        {"es", SystemLanguage::Spanish},    {"it", SystemLanguage::Italian},
        {"ko", SystemLanguage::Korean},     {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},    {"nl", SystemLanguage::Dutch},
        {"pl", SystemLanguage::Polish},     {"tr", SystemLanguage::Turkish},
        {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
        {"vi", SystemLanguage::Vietnamese}, {"ar", SystemLanguage::Arabic},
        {"id", SystemLanguage::Indonesian}, {"uk", SystemLanguage::Ukrainian},
    };
    for (const auto& [prefix, lang] : table) {
        if (starts(prefix)) return lang;
    }
    return locale.empty() || locale == "C" || locale == "POSIX" ? SystemLanguage::English
                                                                : SystemLanguage::Unknown;
}

SystemLanguage Application::systemLanguage() {
    if (S().language) return *S().language;
    // The first non-empty variable decides, even if its locale maps to Unknown: LC_ALL=de_DE.UTF-8
    // gives German whatever LANG says.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* v = std::getenv(var); v && *v) return LanguageFromLocale(v);
    }
    return SystemLanguage::English;
}

void Application::SetSystemLanguage(SystemLanguage language) {
    S().language = language;
}

std::string Application::deviceModel() {
    if (S().deviceModel) return *S().deviceModel;
    // Not every machine has this file; without a usable first line the name is built from uname,
    // such as "Linux x86_64".
    std::ifstream dmi("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    if (dmi && std::getline(dmi, model) && !model.empty()) return model;
    utsname u{};
    return uname(&u) == 0 ? std::string(u.sysname) + " " + u.machine : "Desktop";
}

void Application::SetDeviceModel(const std::string& model) {
    S().deviceModel = model;
}
