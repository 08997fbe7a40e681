#pragma once
#include <string>

#include "platform/core/MonoBehaviour.h"

// Sets the label on its object to the translation of Key whenever the object becomes active
// (before the frame that first draws it, so a key never shows on a panel's first frame, and a
// panel opened after a change of language shows the new one) and again when it starts (for a
// Key set after the component was added).
class LangText : public MonoBehaviour {
public:
    std::string Key;
    void OnEnable() override { Apply(); }
    void Start() override { Apply(); }

private:
    void Apply();
};
