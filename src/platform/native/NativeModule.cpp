#include "platform/native/NativeModule.h"

#include "platform/core/Engine.h"
#include "platform/native/NativeMessages.h"

void NativeModule::Init() { NativeMessages::Clear(); }
void NativeModule::Shutdown() { NativeMessages::Clear(); }
void NativeModule::BeginFrame() { NativeMessages::DeliverPending(); }

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    Engine::RegisterModule(10, [] { return std::make_unique<NativeModule>(); });
    return true;
}();

}  // namespace
