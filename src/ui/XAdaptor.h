#pragma once
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

// Moves the top edge of its rectangle OffsetY canvas units below its upper anchor on phones
// with a screen notch, once, when it is created.
class XAdaptor : public MonoBehaviour {
public:
    float OffsetY = 65;
    Ref<RectTransform> mRect;

    void Awake() override;

    // The notch rules: the phone model numbers first ("iPhone10,3"), then the screen's aspect.
    static bool IsNotchedPhone(const std::string& deviceModel, int screenWidth, int screenHeight);
};
