#pragma once
#include <string>

#include "platform/core/MonoBehaviour.h"

// Sets the label on its object to the translation of Key when it starts (once; a later change
// of language is not followed).
class LangText : public MonoBehaviour {
public:
    std::string Key;
    void Start() override;
};
