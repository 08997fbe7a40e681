/*
 * Starts each engine run without preferences or save-file flags left from the previous one.
 */
#include "platform/storage/internal/StorageModule.h"

#include "platform/core/Engine.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"

void StorageModule::Init() {
    Preferences::Unload();
    SaveFile::ResetRunState();
}

void StorageModule::Shutdown() {
    // Save comes first because Unload discards unsaved writes.
    Preferences::Save();
    Preferences::Unload();
}

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    Engine::RegisterModule(0, [] { return std::make_unique<StorageModule>(); });
    return true;
}();

} // namespace
