// The save file as found on disk: every record read through its fields, then written back.
#include "FuzzEngine.h"
#include "flow/PlayerData.h"
#include "flow/Settings.h"
#include "platform/storage/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    PlayerData::Unload();
    Settings::Unload();
    fuzz::WriteFile(SaveFile::FilePath(), data, size);
    fuzz::Restart();
    PlayerData* p = PlayerData::Instance();
    p->NextUnlockedRoleID();
    p->AddLevel();
    p->AddRoleProgress();
    Settings::Instance()->GetFloat(SettingKey::Value_MoveSpeed);
    return 0;
}
