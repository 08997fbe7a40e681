// The preferences file as found on disk: read, changed and flushed.
#include "FuzzEngine.h"
#include "platform/storage/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    fuzz::WriteFile(Preferences::FilePath(), data, size);
    Preferences::Unload();
    for (const char* key : {"a", "FirstDefault_PlayerData", "Zelvo_LOGIN_COUNT"}) {
        Preferences::GetInt(key, 1);
        Preferences::GetString(key, "");
    }
    Preferences::SetInt("fuzz", 1);
    Preferences::Save();
    return 0;
}
