#include "platform/storage/Preferences.h"

#include <mutex>

#include "platform/core/Application.h"
#include "platform/core/Json.h"
#include "platform/storage/DataFile.h"

namespace {

struct PrefState {
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    Json doc = Json::object();
};

PrefState& S() {
    static PrefState s;
    return s;
}

Json& Doc(PrefState& s) {
    if (!s.loaded) {
        s.doc = DataFile::Read(Preferences::FilePath()).value_or(Json::object());
        s.loaded = true;
        s.dirty = false;
    }
    return s.doc;
}

} // namespace

std::string Preferences::FilePath() {
    return Application::persistentDataPath() + "/Preferences.json";
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    PrefState& s = S();
    std::lock_guard lock(s.mutex);
    const Json& d = Doc(s);
    auto it = d.find(key);
    return it != d.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    PrefState& s = S();
    std::lock_guard lock(s.mutex);
    Doc(s)[key] = value;
    s.dirty = true;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    PrefState& s = S();
    std::lock_guard lock(s.mutex);
    const Json& d = Doc(s);
    auto it = d.find(key);
    return it != d.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    PrefState& s = S();
    std::lock_guard lock(s.mutex);
    Doc(s)[key] = value;
    s.dirty = true;
}

bool Preferences::HasKey(const std::string& key) {
    PrefState& s = S();
    std::lock_guard lock(s.mutex);
    return Doc(s).contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    PrefState& s = S();
    std::lock_guard lock(s.mutex);
    s.dirty = Doc(s).erase(key) > 0 || s.dirty;
}

void Preferences::DeleteAll() {
    PrefState& s = S();
    std::lock_guard lock(s.mutex);
    Doc(s) = Json::object();
    s.dirty = true;
}

void Preferences::Save() {
    PrefState& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.loaded || !s.dirty) return;
    if (DataFile::Write(FilePath(), s.doc)) s.dirty = false;
}

void Preferences::Unload() {
    PrefState& s = S();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.dirty = false;
    s.doc = Json::object();
}
