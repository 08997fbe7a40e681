#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

using Json = nlohmann::json;

// Parses without letting an exception escape: an empty optional and the parser's message on
// failure.
std::optional<Json> ParseJson(const std::string& text, std::string* error = nullptr);
std::optional<Json> ReadJsonFile(const std::string& path, std::string* error = nullptr);
