#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

// Shows mGoShow after a delay its owner chooses (the result panels' buttons). mGoShow is hidden
// from creation until then.
class DelayShow : public MonoBehaviour {
public:
    void Awake() override;

    // Replaces any pending show: at once for pDelay <= 0, else after pDelay seconds of game time.
    void SetDelay(float pDelay);
    // Cancels a pending show and hides mGoShow.
    void Hide();

    Ref<GameObject> mGoShow;

private:
    void Show();
    void SetShown(bool pShown);
};
