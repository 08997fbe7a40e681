#pragma once
#include "platform/core/EngineModule.h"

// Delivers the native side's messages (NativeMessages) on the main thread at the start of
// every frame; starts and stops each run with empty queues (messages and dispatcher steps).
class NativeModule : public EngineModule {
public:
    void Init() override;
    void Shutdown() override;
    void BeginFrame() override;
};
