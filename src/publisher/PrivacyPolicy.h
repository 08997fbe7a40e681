#pragma once
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class GameObject;

// Opens the privacy-policy page; its own object starts hidden and is shown by its panel.
class PrivacyPolicy : public MonoBehaviour {
public:
    Ref<GameObject> privacyBtn;

    void Start() override;
    void OpenPrivacyURL();
};
