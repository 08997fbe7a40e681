#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Asset.h"

// The resources folder, loaded by path without extension. A type with a registered loader
// (templates, textures, clips, ...) uses it; any other registered Asset type is read from
// "<path>.json" through its data fields. Loads are cached per path and type for the run.
class Resources {
public:
    template <class T> static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadAs(path, std::type_index(typeid(T))));
    }
    // None (with one warning line) when nothing is at the path; none (with an error, fatal for
    // the run) when the file is there but not valid, unless the type is media (see
    // RegisterLoader): then none with one warning line, and the game goes on without it.
    static std::shared_ptr<Asset> LoadAs(const std::string& path, std::type_index type);
    static bool Exists(const std::string& path);
    // Data built from resource files (an expanded scene, say), cached like a load and dropped
    // with the loaded resources; Cached gives none when nothing is kept for the path and type.
    static void Keep(const std::string& path, std::shared_ptr<Asset> asset);
    template <class T> static std::shared_ptr<T> Cached(const std::string& path) {
        return std::dynamic_pointer_cast<T>(CachedAs(path, std::type_index(typeid(T))));
    }
    static std::shared_ptr<Asset> CachedAs(const std::string& path, std::type_index type);

    using Loader = std::function<std::shared_ptr<Asset>(const std::string& file, std::string& error)>;
    // Media (pictures, sounds) are things the game can go without: a data field naming one that
    // is missing or does not decode reads as none, with a warning, instead of a content error.
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader,
                               bool media = false);
    static bool IsMedia(std::type_index type);
    // Says once per path that a media field names nothing there.
    static void WarnMissingMedia(const std::string& path);

    static void SetRoot(const std::string& dir);
    static const std::string& Root();
    // The file for a path, trying the extensions in order; empty when none exists.
    static std::string FindFile(const std::string& path, const std::vector<std::string>& extensions);
    static void UnloadAll();
    // How many files were actually read (cache misses), for tests and benchmarks.
    static int LoadCount();
};
