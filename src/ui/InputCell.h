#pragma once
#include <string>

#include "platform/core/Del.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class InputField;

// A debug text row: its confirm button hands the field's text to DelInputDone.
class InputCell : public MonoBehaviour {
public:
    void OnClickDone();

    Del<const std::string&> DelInputDone;
    Ref<InputField> mInput;
};
