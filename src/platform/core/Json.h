#pragma once
#include <nlohmann/json.hpp>

#include "platform/core/JsonFwd.h"
