#include "platform/storage/SaveFile.h"

#include <filesystem>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/storage/DataFile.h"

namespace {
bool gRecovered = false;
}

bool SaveFile::RecoveredFromDamage() {
    return gRecovered;
}
void SaveFile::ResetRunState() {
    gRecovered = false;
}

std::optional<Json> SaveFile::ReadDoc() {
    bool damaged = false;
    auto doc = DataFile::Read(FilePath(), &damaged);
    if (damaged) gRecovered = true;
    return doc;
}

std::string SaveFile::FilePath() {
    return Application::persistentDataPath() + "/SaveFile.json";
}

bool SaveFile::FileExists() {
    return ReadDoc().has_value();
}

bool SaveFile::KeyExists(const std::string& key) {
    auto doc = ReadDoc();
    return doc && doc->contains(key);
}

std::optional<Json> SaveFile::LoadJson(const std::string& key) {
    auto doc = ReadDoc();
    if (!doc || !doc->contains(key)) return std::nullopt;
    return (*doc)[key];
}

bool SaveFile::SaveJson(const std::string& key, const Json& value) {
    // After a content error the run is stopping; the player's save must not take half a state.
    if (Engine::Get().hasFatalError()) return false;
    Json doc = ReadDoc().value_or(Json::object());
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
    if (!DataFile::MoveAside(FilePath(), "record '" + key + "' unreadable").empty()) gRecovered = true;
    return false;
}
