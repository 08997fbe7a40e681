/*
 * Owns one temporary folder for its lifetime; mkdtemp replaces the X's in place, and a failure
 * leaves mPath empty, so nothing is removed.
 */
#include "bot/ScratchFolder.h"

#include <stdlib.h>

#include <filesystem>

ScratchFolder::ScratchFolder() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "kickline-XXXXXX").string();
    if (!ec && ::mkdtemp(pattern.data())) mPath = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    if (!mPath.empty()) std::filesystem::remove_all(mPath, ec);
}
