#pragma once
#include "platform/core/EngineModule.h"

// Ties the preferences store to the engine's run: a fresh read per Init (the data folder may
// differ), a flush at shutdown.
class StorageModule : public EngineModule {
public:
    void Init() override;
    void Shutdown() override;
};
