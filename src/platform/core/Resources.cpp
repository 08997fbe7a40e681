/*
 * Finds files under a root folder, turns them into shared assets and remembers the outcome in one
 * process-wide state. A load asks the cache first, then the list of failed media, then either the
 * loader registered for the type or, when there is none, the type's registered fields read from
 * JSON. What comes back is stored under the path and the exact type asked for. Loaders therefore
 * have to be registered before the first load of their type. A file that cannot be turned into an
 * asset costs a warning for media and a fatal report for anything else.
 */
#include "platform/core/Resources.h"

#include <filesystem>
#include <map>
#include <set>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/TypeRegistry.h"

#ifndef KL_RESOURCE_DIR
#define KL_RESOURCE_DIR "resources"
#endif

namespace {

struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader loader;
    bool media = false;
};

struct ResourceState {
    std::string root = KL_RESOURCE_DIR;
    std::map<std::type_index, LoaderEntry> loaders;
    // The type is part of the key, so one path can hold, say, a picture and a data record side by
    // side. An entry keeps its asset alive even when nobody else holds it.
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> cache;
    // Paths known to hold a file: every asset field of every template asks, and a file system
    // look-up per extension costs more than the rest of a level's load.
    std::set<std::string> existing;
    // Media that gave none, each said once: a file that does not decode, a path with nothing.
    std::set<std::pair<std::string, std::type_index>> failed;
    std::set<std::string> missingMedia;
    int loadCount = 0;
};

// Built on the first call, so code run by another file's static initialisers can already register
// loaders.
ResourceState& State() {
    static ResourceState s;
    return s;
}

// A registered data type read from JSON through its fields.
std::shared_ptr<Asset> LoadJsonAsset(const TypeInfo& type, const std::string& file, std::string& error) {
    std::string parseError;
    auto json = ReadJsonFile(file, &parseError);
    if (!json) {
        error = file + ": " + parseError;
        return nullptr;
    }
    // create is empty for an abstract type or one without a default constructor; the cast then
    // gives null, as it does for a type that is not an Asset.
    std::unique_ptr<Reflected> made = type.create ? type.create() : nullptr;
    auto* asset = dynamic_cast<Asset*>(made.get());
    if (!asset) {
        error = file + ": " + type.name + " cannot be created";
        return nullptr;
    }
    // The cast took no ownership, so made lets go before the shared_ptr takes over; otherwise both
    // would delete the object.
    made.release();
    std::shared_ptr<Asset> out(asset);
    LoadContext ctx;
    ctx.file = file;
    ctx.object = type.name;
    // Reading stops at the first bad field, so the object may be half filled here; it is dropped
    // with out.
    if (!TypeRegistry::Get().ReadFields(type, *out, *json, ctx)) {
        error = ctx.error;
        return nullptr;
    }
    return out;
}

} // namespace

void Resources::SetRoot(const std::string& dir) {
    State().root = dir.empty() ? KL_RESOURCE_DIR : dir;
    // Known paths were found under the old root. Cached assets are kept and go on answering for
    // their paths until UnloadAll.
    State().existing.clear();
}
const std::string& Resources::Root() {
    return State().root;
}
int Resources::LoadCount() {
    return State().loadCount;
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader,
                               bool media) {
    State().loaders[type] = LoaderEntry{std::move(extensions), std::move(loader), media};
}

bool Resources::IsMedia(std::type_index type) {
    auto it = State().loaders.find(type);
    return it != State().loaders.end() && it->second.media;
}

void Resources::WarnMissingMedia(const std::string& path) {
    if (State().missingMedia.insert(path).second)
        Debug::LogWarning("Resources: nothing at '{}'; shown or played as none", path);
}

std::string Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions) {
    // Two dots are refused anywhere in the path, even inside a name such as "a..b", so a path
    // cannot climb above the root with them.
    if (path.empty() || path.find("..") != std::string::npos) return {};
    for (const std::string& ext : extensions) {
        std::string file = State().root + "/" + path + ext;
        std::error_code ec;
        // With an error code the check answers false on a file system error instead of throwing,
        // and the next extension gets its turn.
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

bool Resources::Exists(const std::string& path) {
    ResourceState& s = State();
    if (s.existing.count(path)) return true;
    // This list is fixed and does not follow the registered loaders: an extension used only by a
    // loader has to be added here before Exists can see it. A miss is not remembered, so a file
    // added later is found.
    if (FindFile(path, {".json", ".png", ".wav", ".ttf", ".ttc"}).empty()) return false;
    s.existing.insert(path);
    return true;
}

std::shared_ptr<Asset> Resources::LoadAs(const std::string& path, std::type_index type) {
    ResourceState& s = State();
    auto key = std::make_pair(path, type);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    if (s.failed.count(key)) return nullptr;

    std::string file, error;
    std::shared_ptr<Asset> asset;
    bool media = false;
    if (auto it = s.loaders.find(type); it != s.loaders.end()) {
        media = it->second.media;
        file = FindFile(path, it->second.extensions);
        if (!file.empty()) {
            // Counted before the loader runs, so a file that fails to load counts too.
            s.loadCount++;
            asset = it->second.loader(file, error);
        }
    } else if (const TypeInfo* info = TypeRegistry::Get().Find(type)) {
        file = FindFile(path, {".json"});
        if (!file.empty()) {
            s.loadCount++;
            asset = LoadJsonAsset(*info, file, error);
        }
    } else {
        Debug::LogError("Resources: no loader for the type requested at '{}'", path);
        return nullptr;
    }
    // Nothing is recorded for an absent file: each further request looks again and warns again.
    if (file.empty()) {
        Debug::LogWarning("Resources: nothing at '{}'", path);
        return nullptr;
    }
    if (!asset && media) {
        // Remembered until UnloadAll, so a broken picture or sound is decoded and reported once,
        // not on every request.
        s.failed.insert(key);
        Debug::LogWarning("{}; shown or played as none", error.empty() ? file + ": cannot be loaded" : error);
        return nullptr;
    }
    if (!asset) {
        Engine::Get().ReportFatal(error.empty() ? file + ": cannot be loaded" : error);
        return nullptr;
    }
    asset->path = path;
    s.cache[key] = asset;
    return asset;
}

void Resources::Keep(const std::string& path, std::shared_ptr<Asset> asset) {
    if (!asset) return;
    asset->path = path;
    const Asset& a = *asset;
    // The key is the object's own class, not Asset, so CachedAs finds it only when asked for
    // exactly that class. An entry already there is replaced.
    State().cache[std::make_pair(path, std::type_index(typeid(a)))] = std::move(asset);
}

std::shared_ptr<Asset> Resources::CachedAs(const std::string& path, std::type_index type) {
    ResourceState& s = State();
    auto it = s.cache.find(std::make_pair(path, type));
    return it == s.cache.end() ? nullptr : it->second;
}

// Only the cache's share is dropped: assets held elsewhere live on, and a later load makes a
// second object. The root, the loaders and the load count stay.
void Resources::UnloadAll() {
    State().cache.clear();
    State().existing.clear();
    State().failed.clear();
    State().missingMedia.clear();
}
