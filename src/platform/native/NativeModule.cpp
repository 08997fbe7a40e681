#include "platform/native/internal/NativeModule.h"

#include "platform/core/Engine.h"
#include "platform/native/Loom.h"
#include "platform/native/NativeMessages.h"

void NativeModule::Init() {
    NativeMessages::Clear();
}
// Runs after the SDK stand-in has stopped its thread (modules stop in reverse order), so nothing
// it delivered late reaches the next run.
void NativeModule::Shutdown() {
    NativeMessages::Clear();
    Loom::ClearPending();
}
void NativeModule::BeginFrame() {
    NativeMessages::DeliverPending();
}

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    Engine::RegisterModule(10, [] { return std::make_unique<NativeModule>(); });
    return true;
}();

} // namespace
