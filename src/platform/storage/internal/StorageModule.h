#pragma once
#include "platform/core/EngineModule.h"

// Ties the preferences store to the engine's run: a fresh read per Init (the data folder may
// differ), a flush at shutdown. With EngineConfig::holdWritesUntilStarted, writes wait in memory
// until the launch is through: the first frame of the scene the launch scene hands over to has
// run (or the run ends) without a content error; after one they are dropped.
class StorageModule : public EngineModule {
public:
    void Init() override;
    void Shutdown() override;
    void SceneLoaded(Scene& scene) override;
    void Render() override;

private:
    int mScenesLoaded = 0;
};
