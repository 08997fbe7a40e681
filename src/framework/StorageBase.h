#pragma once
#include <memory>
#include <string>

#include "framework/TypeName.h"
#include "platform/core/Application.h"
#include "platform/core/Reflected.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"

// A persisted record stored whole in the save file under its type name. Loaded on first access:
// from the file when it holds the record, otherwise from constructor defaults plus the
// first-use defaults (once per device, and again when the record or the whole save file was
// damaged, together with this build's defaults, as on a first launch); the per-build defaults run once for
// every new build. A stored record that lacks fields has them from the first-use defaults. Then
// AfterLoad mends what no stored file may leave (values the game cannot play with) and it is
// saved. Lives for the application's run. T registers its persisted fields.
template <class T> class StorageBase : public Reflected {
public:
    static T* Instance() {
        if (!mInstance) Load();
        return mInstance.get();
    }

    static void Load() {
        const std::string name = TypeNameOf<T>();
        auto record = std::make_unique<T>();
        bool stored = false;
        if (SaveFile::KeyExists(name)) {
            T firstUse;
            firstUse.InitFirstDefault();
            stored = SaveFile::Load(name, *record, &firstUse);
        }
        const bool damaged = !stored && SaveFile::RecordDamaged(name);
        if (!stored) {
            record = std::make_unique<T>();
            const std::string firstKey = "FirstDefault_" + name;
            if (Preferences::GetInt(firstKey, 0) != 1 || damaged) {
                Preferences::SetInt(firstKey, 1);
                record->InitFirstDefault();
            }
        }
        mInstance = std::move(record);
        const std::string buildKey = "BuildDefault_" + name + Application::buildGUID();
        if (Preferences::GetInt(buildKey, 0) != 1 || damaged) {
            Preferences::SetInt(buildKey, 1);
            mInstance->InitBuildDefault();
        }
        mInstance->AfterLoad();
        Preferences::Save();
        Save();
    }

    static void Save() {
        if (mInstance) SaveFile::Save(TypeNameOf<T>(), *mInstance);
    }

    // Drops the in-memory record so the next access loads again (a relaunch in tests and tools).
    static void Unload() { mInstance.reset(); }

protected:
    virtual void InitFirstDefault() {}
    virtual void InitBuildDefault() {}
    // After every load: brings what a stored file may hold into what the game can play with,
    // with a warning for each change.
    virtual void AfterLoad() {}

private:
    static inline std::unique_ptr<T> mInstance;
};
