#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

// The JSON value type by name only, for headers that pass values through without looking
// inside: the full library (platform/core/Json.h) costs every source that includes it a second
// of compile time.
using Json = nlohmann::json;

// Deepest nesting of arrays and objects any data file may hold. Far above what a template or a
// record needs, and far below what writing, copying or expanding a value can recurse through.
inline constexpr int kMaxJsonDepth = 256;

// Parses without letting an exception escape: an empty optional and the reason on failure.
// Text nested deeper than kMaxJsonDepth is refused as invalid.
std::optional<Json> ParseJson(const std::string& text, std::string* error = nullptr);
// Reads the whole file and parses it; the system's reason when it cannot be opened or read.
std::optional<Json> ReadJsonFile(const std::string& path, std::string* error = nullptr);
// ReadJsonFile for template and scene files read again and again (every level load expands the
// same nested templates): the parsed value is kept per file and read again only when the file's
// size or write time changed. Main thread; the pointer holds until the next call for that file.
const Json* ReadJsonFileCached(const std::string& path, std::string* error = nullptr);
// The whole file in one read; none (with the system's reason) when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);
