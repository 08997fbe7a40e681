#pragma once
#include <string>

// A new empty folder under the temporary folder, removed with everything in it when this goes
// (a replay's data folder: the player's own is never touched by a replay).
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when no folder could be made.
    const std::string& path() const { return mPath; }

private:
    std::string mPath;
};
