#include "FuzzEngine.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace fuzz {

namespace {

// The process id keeps fuzzers running side by side out of each other's folders.
std::string Folder(const char* what) {
    auto dir = std::filesystem::temp_directory_path() /
               ("kl-fuzz-" + std::string(what) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

void Init() {
    EngineConfig c;
    c.headless = true;
    c.dataDir = DataDir();
    c.resourceDir = ResourceDir();
    Engine::Get().Init(c);
}

} // namespace

const std::string& DataDir() {
    static const std::string dir = Folder("data");
    return dir;
}

const std::string& ResourceDir() {
    static const std::string dir = Folder("resources");
    return dir;
}

namespace {
bool gStarted = false;
}

void Start() {
    if (gStarted) return;
    gStarted = true;
    Debug::SetStderr(false);
    Debug::SetLevel(LogLevel::None);
    Init();
    // At exit the engine shuts down first (its workers joined) while everything it was built on
    // is still there; registered after the engine was made, this runs before its destruction.
    std::atexit([] {
        Stop();
        std::error_code ec;
        std::filesystem::remove_all(DataDir(), ec);
        std::filesystem::remove_all(ResourceDir(), ec);
    });
}

void Stop() {
    if (gStarted) Engine::Get().Shutdown();
    gStarted = false;
}

void Restart() {
    Engine::Get().Shutdown();
    Init();
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace fuzz
