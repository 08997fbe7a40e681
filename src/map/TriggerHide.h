#pragma once
#include <string>
#include <vector>

#include "platform/core/MonoBehaviour.h"

class GameObject;

// A guide marker: when something tagged with one of mTriggerTags walks in, it hides the
// player's arrow and deactivates its own object, so it fires once.
class TriggerHide : public MonoBehaviour {
public:
    void OnTriggerEnter(Collider* other) override;
    // The reaction to an object entering the volume (the contact's collider's object).
    void OnObjectEnter(GameObject* pOther);

    std::vector<std::string> mTriggerTags;
};
