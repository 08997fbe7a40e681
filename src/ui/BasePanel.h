#pragma once
#include "platform/core/MonoBehaviour.h"

// The base of every panel: a child of the interface canvas, shown and hidden by activating its
// object.
class BasePanel : public MonoBehaviour {
public:
    virtual void Open();
    virtual void Close();
    virtual void OnOpen() {}
    virtual void OnClose() {}
    bool IsOpened() const;
};
