/*
 * Passes the field's text to DelInputDone on confirm; without a field the handler still runs, with
 * an empty text.
 */
#include "ui/InputCell.h"

#include "platform/core/Reflect.h"
#include "platform/ui/InputField.h"

KL_REGISTER(InputCell, MonoBehaviour) {
    t.Field("mInput", &InputCell::mInput);
    t.Method("OnClickDone", &InputCell::OnClickDone);
}

void InputCell::OnClickDone() {
    InputField* input = mInput.Get();
    DelInputDone(input ? input->text() : std::string());
}
