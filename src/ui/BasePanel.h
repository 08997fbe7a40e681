#pragma once
#include "platform/core/MonoBehaviour.h"

// The base of every panel: a child of the interface canvas, present from the start and shown
// and hidden by activating its object. Open and Close called by a panel itself (a close button)
// do not change the panel manager's layer count; UIManager::OpenUI / CloseUI do.
class BasePanel : public MonoBehaviour {
public:
    // Activates the panel's object, then OnOpen (again when it is already open).
    virtual void Open();
    // Deactivates the panel's object, then OnClose.
    virtual void Close();
    bool IsOpened() const;

protected:
    virtual void OnOpen() {}
    virtual void OnClose() {}
};
