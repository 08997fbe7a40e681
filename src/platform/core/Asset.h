#pragma once
#include <string>

#include "platform/core/Reflected.h"

// A loaded resource (template, configuration, texture, clip...). Shared by the resource cache
// and its users; never destroyed while used.
class Asset : public Reflected {
public:
    std::string path; // resource path without extension, e.g. "Prefabs/Player"
};
