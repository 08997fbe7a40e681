#include "publisher/ZVStaticString.h"

#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"

namespace {

constexpr const char* kSettingsFile = "PublisherSettings.json";

std::map<std::string, std::string> ReadSettings(const std::string& path) {
    std::map<std::string, std::string> out;
    std::ifstream in(path);
    if (!in) {
        Debug::LogWarning("Publisher settings '{}' not found; SDK keys and page addresses are unset", path);
        return out;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogWarning(
            "Publisher settings '{}' are not a JSON object; SDK keys and page addresses are unset", path);
        return out;
    }
    for (const auto& [key, value] : j.items()) {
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
        loadedFrom = path;
    }
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
}
