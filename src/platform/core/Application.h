#pragma once
#include <string>
#include <vector>

#include "platform/core/SystemLanguage.h"

// The running application: frame rate target, quitting, build identity, the data folder, the
// device's language and model, and opening addresses in the user's browser.
class Application {
public:
    static inline int targetFrameRate = 30;
    // The platform the game believes it runs on (the desktop build is LinuxPlayer).
    static inline RuntimePlatform platform = RuntimePlatform::LinuxPlayer;

    static void Quit();
    // Changes with every build; the first-run-of-a-build defaults key on it.
    static const std::string& buildGUID();
    static void SetBuildGUID(const std::string& id);
    static std::string version();
    // The folder of the save file and preferences (created on Init).
    static const std::string& persistentDataPath();

    // Opens an http or https address with the desktop's opener, passed as one argument (never
    // through a shell). Other schemes are refused with a warning. Headless runs only log it.
    static bool OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedURLs();

    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language); // tests and the debug panel
    static std::string deviceModel();
    static void SetDeviceModel(const std::string& model); // tests

    // Engine: data folder (empty: the user data folder) and per-run state.
    static void Init(const std::string& dataDir);
    static void Shutdown();
    static SystemLanguage LanguageFromLocale(const std::string& locale);
};
