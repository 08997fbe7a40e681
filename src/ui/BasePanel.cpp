/*
 * Shows and hides a panel through its object's active flag, which is switched before the OnOpen or
 * OnClose hook runs.
 */
#include "ui/BasePanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

KL_REGISTER(BasePanel, MonoBehaviour) {
    t.Method("Open", &BasePanel::Open).Method("Close", &BasePanel::Close);
}

void BasePanel::Open() {
    gameObject()->SetActive(true);
    OnOpen();
}

void BasePanel::Close() {
    gameObject()->SetActive(false);
    OnClose();
}

bool BasePanel::IsOpened() const {
    // Reads the object's own flag, so an inactive parent does not make the panel count as closed.
    return gameObject()->activeSelf();
}
