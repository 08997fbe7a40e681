#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflected.h"

// A click handler set in data: a registered method, by name, of the first component of the
// target object that has it, with an optional text argument ("Close" on a panel, "OnClickDone"
// on a row).
class ButtonCall : public Reflected {
public:
    Ref<GameObject> target;
    std::string method;
    std::string argument;
};
