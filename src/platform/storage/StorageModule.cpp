/*
 * Ties the stores to the engine's run: Init clears what an earlier run left, and writes can be
 * held until the launch is through or the run ends.
 */
#include "platform/storage/internal/StorageModule.h"

#include "platform/core/Engine.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/internal/DataFile.h"

void StorageModule::Init() {
    // Writes still held from an earlier run are dropped, not written.
    DataFile::ReleaseWrites(false);
    Preferences::Unload();
    SaveFile::ResetRunState();
    mScenesLoaded = 0;
    if (Engine::Get().config().holdWritesUntilStarted) DataFile::HoldWrites();
}

void StorageModule::Shutdown() {
    // Save comes before Unload, which forgets unsaved values, and before the release, so that
    // preferences caught by the hold are kept or dropped with the rest.
    Preferences::Save();
    Preferences::Unload();
    if (DataFile::WritesHeld()) DataFile::ReleaseWrites(!Engine::Get().hasFatalError());
}

void StorageModule::SceneLoaded(Scene&) {
    mScenesLoaded++;
}

// The end of a frame: once the second scene has run a whole frame, the launch is through.
void StorageModule::Render() {
    if (mScenesLoaded < 2 || !DataFile::WritesHeld() || Engine::Get().hasFatalError()) return;
    DataFile::ReleaseWrites(true);
}

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    Engine::RegisterModule(0, [] { return std::make_unique<StorageModule>(); });
    return true;
}();

} // namespace
