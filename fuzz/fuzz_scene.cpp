// A scene file: loaded, run for a few frames, unloaded.
#include "FuzzEngine.h"
#include "platform/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    fuzz::WriteFile(fuzz::ResourceDir() + "/Scenes/Fuzz.json", data, size);
    fuzz::Restart();
    if (Engine::Get().LoadSceneNow("Fuzz")) {
        for (int i = 0; i < 3; ++i)
            Engine::Get().Frame();
    }
    return 0;
}
