/*
 * Keeps one JSON object of settings in memory, read from disk at the first access and written back
 * whole by Save. The public calls that touch it take the mutex in PrefState and reach the object
 * through Doc, which loads it when needed and therefore expects the lock to be held. Changes set
 * `dirty`, without which Save does nothing.
 */
#include "platform/storage/Preferences.h"

#include <limits>
#include <mutex>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Json.h"
#include "platform/storage/internal/DataFile.h"

namespace {

struct PrefState {
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    bool unreadable = false; // the file is there but cannot be read: never written over
    Json doc = Json::object();
};

PrefState& S() {
    static PrefState s;
    return s;
}

Json& Doc(PrefState& s) {
    if (!s.loaded) {
        DataFile::State state = DataFile::State::Absent;
        s.doc = DataFile::Read(Preferences::FilePath(), &state).value_or(Json::object());
        // An unreadable file still yields an empty object, so reads give defaults and changes work
        // in memory; this flag is what stops Save from replacing the file.
        s.unreadable = state == DataFile::State::Unreadable;
        s.loaded = true;
        s.dirty = false;
    }
    return s.doc;
}

// A stored integer beyond int's range (a hand-edited file) reads as the nearest int.
int ClampedInt(const std::string& key, const Json& value) {
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // Unsigned values are compared as uint64_t because the largest ones do not fit int64_t.
    // 3000000000 reads as 2147483647 and -3000000000 as -2147483648; the stored value itself is
    // not changed.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() <= static_cast<uint64_t>(kMax)) return value.get<int>();
    } else if (value.get<int64_t>() >= kMin && value.get<int64_t>() <= kMax) {
        return value.get<int>();
    }
    int clamped = value.is_number_unsigned() || value.get<int64_t>() > 0 ? kMax : kMin;
    Debug::LogWarning("Preference '{}' holds {}, beyond the range of a whole number; read as {}", key,
                      value.dump(), clamped);
    return clamped;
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
    // A fraction or a text under the key counts as not set.
    if (it == d.end() || !it->is_number_integer()) return defaultValue;
    return ClampedInt(key, *it);
}

void Preferences::SetInt(const std::string& key, int value) {
    PrefState& s = S();
    std::lock_guard lock(s.mutex);
    Doc(s)[key] = value;
    // Set after Doc, whose first load clears the flag.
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
    // The erase stands first so that an already set `dirty` cannot short-circuit it. Deleting a
    // key that is not there causes no write, yet earlier unsaved changes stay marked.
    s.dirty = Doc(s).erase(key) > 0 || s.dirty;
}

void Preferences::DeleteAll() {
    PrefState& s = S();
    std::lock_guard lock(s.mutex);
    // Going through Doc loads the file first. With `loaded` still false, the next access would
    // read the old keys back in, and an unreadable file would go unnoticed.
    Doc(s) = Json::object();
    s.dirty = true;
}

void Preferences::Save() {
    PrefState& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.loaded || !s.dirty || s.unreadable) return;
    // After a failed write `dirty` stays set, so the next Save tries again.
    if (DataFile::Write(FilePath(), s.doc)) s.dirty = false;
}

std::string Preferences::Snapshot() {
    PrefState& s = S();
    std::lock_guard lock(s.mutex);
    return Doc(s).dump();
}

void Preferences::Unload() {
    PrefState& s = S();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.dirty = false;
    s.unreadable = false;
    s.doc = Json::object();
}
