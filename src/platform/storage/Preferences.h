#pragma once
#include <string>

// The preferences store: ints and texts by key, in "<data folder>/Preferences.json". Writes
// stay in memory until Save() (and are saved at shutdown). Thread-safe.
class Preferences {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Flushes to disk now.
    static void Save();

    // Every key with its value, as stored (a recording keeps what its run started from).
    static std::string Snapshot();

    static std::string FilePath();
    // Forgets the in-memory copy (the next access reads the file again); unsaved writes are lost.
    static void Unload();
};
