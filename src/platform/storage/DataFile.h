#pragma once
#include <optional>
#include <string>

#include "platform/core/Json.h"

// A JSON file in the data folder, replaced whole through a temporary file and an atomic
// rename, so a crash mid-write keeps the previous state.
class DataFile {
public:
    // The file's object; none when the file is absent. An unreadable file is moved aside (kept as
    // "<name>.corrupt-<time>"), a warning names it, and it reads as absent.
    static std::optional<Json> Read(const std::string& path, bool* damaged = nullptr);
    static bool Write(const std::string& path, const Json& doc);
    // Moves a damaged file aside; returns the new name, empty on failure.
    static std::string MoveAside(const std::string& path, const std::string& why);
};
