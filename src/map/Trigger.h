#pragma once
#include "platform/core/Del.h"
#include "platform/core/MonoBehaviour.h"

class GameObject;

// Passes the contacts of its trigger volume on to one listener per kind, with the other
// collider's object. While IsEnabled is clear nothing is passed on.
class Trigger : public MonoBehaviour {
public:
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    bool IsEnabled = true;
    Del<GameObject*> onTriggerEnter;
    Del<GameObject*> onTriggerStay;
    Del<GameObject*> onTriggerExit;

private:
    void Pass(const Del<GameObject*>& pDel, Collider* pOther) const;
};
