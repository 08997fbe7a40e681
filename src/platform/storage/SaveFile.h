#pragma once
#include <optional>
#include <string>

#include "platform/core/JsonFwd.h"
#include "platform/core/TypeRegistry.h"

// The save file: typed records stored whole under a key ("PlayerData", "Settings") through
// their registered fields, in "<data folder>/SaveFile.json".
class SaveFile {
public:
    static std::string FilePath();
    static bool FileExists();
    static bool KeyExists(const std::string& key);

    template <class T> static bool Save(const std::string& key, const T& record) {
        const TypeInfo* info = TypeRegistry::Get().Find<T>();
        return info && SaveRecord(key, *info, record);
    }
    // Reads the record over `into`; false when absent. Fields the stored record lacks take their
    // values from `missing` when given. A stored record that does not read is dropped from the
    // file (a copy of the whole file is kept aside) and reads as absent; the other records stay.
    template <class T> static bool Load(const std::string& key, T& into, const T* missing = nullptr) {
        const TypeInfo* info = TypeRegistry::Get().Find<T>();
        return info && LoadRecord(key, *info, into, missing);
    }

    static bool SaveJson(const std::string& key, const Json& value);
    static std::optional<Json> LoadJson(const std::string& key);
    static void DeleteFile();
    // Whether a damaged save file was moved aside during this run (records then start over as
    // on a first launch). Reset per engine run.
    static bool RecoveredFromDamage();
    // Whether the record under `key` starts over this run because it (or the whole file) was
    // damaged: it then takes every default a first launch gives.
    static bool RecordDamaged(const std::string& key);
    static void ResetRunState();

private:
    static bool SaveRecord(const std::string& key, const TypeInfo& info, const Reflected& record);
    static bool LoadRecord(const std::string& key, const TypeInfo& info, Reflected& into,
                           const Reflected* missing);
    static void AddMissing(const std::string& key, Json& record, const Json& defaults);
    static std::optional<Json> ReadDoc();
    static void DropDamagedRecord(const std::string& key, const std::string& why);
    static bool ReadRecord(const TypeInfo& info, Reflected& into, const std::string& key, const Json& json);
};
