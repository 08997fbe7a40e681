// An object template from data: expanded, checked, built and placed in the scene. The input
// is the template file; it may nest itself (Prefabs/Fuzz) and the other templates in the folder.
#include "FuzzEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    fuzz::WriteFile(fuzz::ResourceDir() + "/Prefabs/Fuzz.json", data, size);
    fuzz::Restart();
    if (auto prefab = Resources::Load<Prefab>("Prefabs/Fuzz")) Object::Instantiate(prefab);
    Engine::Get().Frame();
    return 0;
}
