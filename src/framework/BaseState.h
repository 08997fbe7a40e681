#pragma once
#include <string>

#include "platform/core/Reflected.h"

template <class T> class FSM;

// One state of an FSM over master type T. Created by its class name through the type registry
// (register each state class), once per machine, and reused on every later entry. A state
// names other states by class name; the empty text is "no state".
template <class T> class BaseState : public Reflected {
public:
    virtual void EnterState(const std::string& pLastState) { (void)pLastState; }
    virtual void ExitState(const std::string& pNextState) { (void)pNextState; }
    virtual void ExecuteState(float pDeltaTime) { (void)pDeltaTime; }
    // Called once, when the machine makes the state and before its first entry: what every
    // entry reuses is made here, so entering mid-game allocates nothing.
    virtual void OnCreated() {}

    void SetFSM(FSM<T>* pFSM) { mFSM = pFSM; }
    void SetMaster(T* pMaster) { mMaster = pMaster; }

protected:
    void ChangeState(const std::string& pType);

    T* mMaster = nullptr;
    FSM<T>* mFSM = nullptr;
};
