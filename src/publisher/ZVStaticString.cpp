/*
 * Looks up build settings by name in a JSON file under the resources folder. The first lookup
 * reads the whole file into a map, and later ones are answered from that map for as long as the
 * folder stays the same. One lock covers both the path check and the lookup, so threads cannot see
 * a half-replaced map.
 */
#include "publisher/ZVStaticString.h"

#include <map>
#include <mutex>

#include "platform/core/Debug.h"
#include "platform/core/Json.h"
#include "platform/core/Resources.h"

namespace {

constexpr const char* kSettingsFile = "PublisherSettings.json";

std::map<std::string, std::string> ReadSettings(const std::string& path) {
    std::map<std::string, std::string> out;
    auto text = ReadWholeFile(path);
    if (!text) {
        Debug::LogWarning("Publisher settings '{}' not found; SDK keys and page addresses are unset", path);
        return out;
    }
    auto parsed = ParseJson(*text);
    if (!parsed || !parsed->is_object()) {
        Debug::LogWarning(
            "Publisher settings '{}' are not a JSON object; SDK keys and page addresses are unset", path);
        return out;
    }
    for (const auto& [key, value] : parsed->items()) {
        // A value such as 12 or true is skipped with a warning that names only its key; the
        // remaining keys still load.
        if (value.is_string()) {
            out[key] = value.get<std::string>();
        } else {
            Debug::LogWarning("Publisher setting '{}' in '{}' is not a text; ignored", key, path);
        }
    }
    return out;
}

} // namespace

// Read once per resources folder (tests switch folders between runs).
std::string ZVStaticString::Setting(const std::string& name) {
    static std::mutex mutex;
    static std::string loadedFrom;
    static std::map<std::string, std::string> values;
    std::lock_guard lock(mutex);
    std::string path = Resources::Root() + "/" + kSettingsFile;
    if (path != loadedFrom) {
        values = ReadSettings(path);
        // Stored even when the read gave an empty map, so a missing or malformed file is neither
        // read nor reported again for this path.
        loadedFrom = path;
    }
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
}
