#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A headless engine for fuzz targets: its own data and resource folders under the temporary
// folder, the log kept off the console. Started once per process; Restart() gives a fresh run
// (a content error ends a run, as it ends the game).
namespace fuzz {

const std::string& DataDir();
const std::string& ResourceDir(); // a copy-free folder of its own, empty at first
void Start();
void Restart();
// Shuts the engine down if it was started (the replay program's end; libFuzzer just exits).
void Stop();
void WriteFile(const std::string& path, const uint8_t* data, size_t size);

} // namespace fuzz
