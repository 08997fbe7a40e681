#pragma once
#include "platform/core/EnumTable.h"

// The languages of the translation table, in the order of each item's texts.
KL_ENUM(LanguageType, Chinese = 0, English = 1, Japanese = 2)
