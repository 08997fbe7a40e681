/*
 * Keeps records under their keys in one JSON object. Nothing is cached here: a load reads the
 * whole file through ReadDoc, and a save reads it, changes one key and writes it all back. What
 * went wrong with the file is remembered in `gRun` until ResetRunState, since later reads may no
 * longer show it.
 */
#include "platform/storage/SaveFile.h"

#include <filesystem>
#include <set>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/storage/internal/DataFile.h"

namespace {

struct RunState {
    bool recovered = false;  // the whole file was damaged and moved aside
    bool unreadable = false; // the file cannot be opened: never written over this run
    bool copied = false;     // a copy of a partly damaged file was kept this run
    std::set<std::string> damagedRecords;
};

RunState gRun;

} // namespace

bool SaveFile::RecoveredFromDamage() {
    return gRun.recovered;
}
bool SaveFile::RecordDamaged(const std::string& key) {
    // Moving the whole file aside took every record with it, so any key counts. The answer stays
    // true even after the record is saved again, until the run state is reset.
    return gRun.recovered || gRun.damagedRecords.count(key) > 0;
}
void SaveFile::ResetRunState() {
    gRun = RunState{};
}

std::optional<Json> SaveFile::ReadDoc() {
    if (gRun.unreadable) return std::nullopt;
    DataFile::State state = DataFile::State::Absent;
    auto doc = DataFile::Read(FilePath(), &state);
    // Only the read that finds the damage sees this state: the file is then moved aside and later
    // reads find it absent.
    if (state == DataFile::State::Damaged) gRun.recovered = true;
    if (state == DataFile::State::Unreadable) gRun.unreadable = true;
    return doc;
}

std::string SaveFile::FilePath() {
    return Application::persistentDataPath() + "/SaveFile.json";
}

bool SaveFile::FileExists() {
    // True only when the file reads as a JSON object; asking can itself move a damaged file aside.
    return ReadDoc().has_value();
}

bool SaveFile::KeyExists(const std::string& key) {
    auto doc = ReadDoc();
    return doc && doc->contains(key);
}

bool SaveFile::SaveRecord(const std::string& key, const TypeInfo& info, const Reflected& record) {
    return SaveJson(key, TypeRegistry::Get().WriteFields(info, record));
}

bool SaveFile::LoadRecord(const std::string& key, const TypeInfo& info, Reflected& into,
                          const Reflected* missing) {
    auto json = LoadJson(key);
    if (!json) return false;
    // Fills the loaded copy only; the file gets these fields when the record is next saved.
    if (missing) AddMissing(key, *json, TypeRegistry::Get().WriteFields(info, *missing));
    return ReadRecord(info, into, key, *json);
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
    // Checked after ReadDoc, which sets the flag. The empty object standing in for an unreadable
    // file would otherwise replace every record in it.
    if (gRun.unreadable) return false;
    doc[key] = value;
    return DataFile::Write(FilePath(), doc);
}

void SaveFile::DropDamagedRecord(const std::string& key, const std::string& why) {
    gRun.damagedRecords.insert(key);
    // One copy per run is enough: it is taken before the first damaged record is erased, so it
    // also holds those found damaged later.
    if (!gRun.copied) gRun.copied = !DataFile::CopyAside(FilePath(), why).empty();
    auto doc = ReadDoc();
    if (!doc || gRun.unreadable) return;
    doc->erase(key);
    DataFile::Write(FilePath(), *doc);
}

void SaveFile::AddMissing(const std::string& key, Json& record, const Json& defaults) {
    if (!record.is_object()) return;
    std::string added;
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        // Stored values win: {"a":1} with defaults {"a":0,"b":2} becomes {"a":1,"b":2}, and the
        // warning names 'b'. Only top-level fields are compared.
        if (record.contains(it.key())) continue;
        record[it.key()] = it.value();
        added += (added.empty() ? "'" : ", '") + it.key() + "'";
    }
    if (!added.empty()) Debug::LogWarning("Save record '{}' has no {}; first-use values taken", key, added);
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
    Debug::LogWarning("Save record unreadable: {}; it starts over, the other records are kept", ctx.error);
    DropDamagedRecord(key, "record '" + key + "' unreadable");
    return false;
}
