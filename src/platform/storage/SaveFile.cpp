#include "platform/storage/SaveFile.h"

#include <filesystem>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/storage/DataFile.h"

std::string SaveFile::FilePath() { return Application::persistentDataPath() + "/SaveFile.json"; }

bool SaveFile::FileExists() { return DataFile::Read(FilePath()).has_value(); }

bool SaveFile::KeyExists(const std::string& key) {
    auto doc = DataFile::Read(FilePath());
    return doc && doc->contains(key);
}

std::optional<Json> SaveFile::LoadJson(const std::string& key) {
    auto doc = DataFile::Read(FilePath());
    if (!doc || !doc->contains(key)) return std::nullopt;
    return (*doc)[key];
}

bool SaveFile::SaveJson(const std::string& key, const Json& value) {
    // After a content error the run is stopping; the player's save must not take half a state.
    if (Engine::Get().hasFatalError()) return false;
    Json doc = DataFile::Read(FilePath()).value_or(Json::object());
    doc[key] = value;
    return DataFile::Write(FilePath(), doc);
}

void SaveFile::DeleteFile() {
    std::error_code ec;
    std::filesystem::remove(FilePath(), ec);
}

bool SaveFile::ReadRecord(const TypeInfo& info, Reflected& into, const std::string& key, const Json& json) {
    LoadContext ctx;
    ctx.file = FilePath();
    ctx.object = key;
    if (TypeRegistry::Get().ReadFields(info, into, json, ctx)) return true;
    Debug::LogWarning("Save record unreadable: {}", ctx.error);
    DataFile::MoveAside(FilePath(), "record '" + key + "' unreadable");
    return false;
}
