#pragma once
#include <optional>
#include <string>

#include "platform/core/Json.h"

// A JSON file in the data folder, replaced whole through a temporary file and an atomic
// rename (the folder synced after it), so a crash or power loss mid-write keeps the previous
// state.
class DataFile {
public:
    enum class State {
        Absent,     // no file: a first launch
        Read,       // the file's object
        Damaged,    // not a JSON object (or nested too deep): moved aside, reads as absent
        Unreadable, // there but cannot be opened or read: left alone, must not be written over
    };

    // The file's object; none otherwise, with the reason in `state`. A damaged file is moved
    // aside (kept as "<name>.corrupt-<time>") and a warning names it; an unreadable one gets a
    // warning with the system's reason and stays where it is.
    static std::optional<Json> Read(const std::string& path, State* state = nullptr);
    // False (with the system's reason logged) when the file could not be replaced.
    static bool Write(const std::string& path, const Json& doc);
    // While held, writes wait in memory (and reads see them) until ReleaseWrites, which writes
    // them when pKeep and drops them otherwise: a launch that stops on a content error leaves
    // the data folder as it found it.
    static void HoldWrites();
    static void ReleaseWrites(bool pKeep);
    static bool WritesHeld();
    // Moves a damaged file aside; returns the new name, empty on failure.
    static std::string MoveAside(const std::string& path, const std::string& why);
    // Keeps a copy of a file whose content is partly damaged; returns the copy's name, empty on
    // failure. The file itself stays for the parts that still read.
    static std::string CopyAside(const std::string& path, const std::string& why);
};
