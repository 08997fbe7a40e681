#pragma once
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class GameObject;

// The pointer over a swing anchor: shown while its anchor is active and the player is out to
// swing (walking to the start or waiting there), hidden once the swing is under way. Sits on the
// anchor's root next to its Transbeam; Pointer is a child that starts hidden.
class SwingHint : public MonoBehaviour {
public:
    void Start() override;
    void Update() override;

    Ref<GameObject> Pointer;
};
