#pragma once
#include <map>
#include <memory>
#include <string>

#include "framework/BaseState.h"
#include "framework/TypeName.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"

// A generic finite-state machine over master T. States are created by class name on first use
// and kept; the old state's exit runs before the new state's entry, and the current state
// changes only after both. Main thread; lives as long as its master.
template <class T> class FSM {
public:
    explicit FSM(T* pMaster) : mMaster(pMaster) {}

    void ChangeState(const std::string& pStateType) {
        if (pStateType.empty()) {
            if (mCurrentState) mCurrentState->ExitState("");
            mCurrentState = nullptr;
            mCurrentName.clear();
            return;
        }
        BaseState<T>* target = Find(pStateType);
        if (!target) return;
        if (target == mCurrentState) return;
        if (mCurrentState) mCurrentState->ExitState(pStateType);
        target->EnterState(mCurrentName);
        mCurrentState = target;
        mCurrentName = pStateType;
    }
    template <class S> void ChangeState() { ChangeState(TypeNameOf<S>()); }
    // Makes a state ahead of its first entry (the master's set-up does it, so a state first
    // entered mid-fight costs nothing then).
    void Prepare(const std::string& pStateType) { Find(pStateType); }

    void Execute(float pDeltaTime) {
        if (mActive && mCurrentState) mCurrentState->ExecuteState(pDeltaTime);
    }
    void SetActive(bool pActive) { mActive = pActive; }
    bool IsActive() const { return mActive; }
    // The current state's class name, or the empty text.
    const std::string& CurrentState() const { return mCurrentName; }

private:
    BaseState<T>* Find(const std::string& name) {
        if (auto it = mStateDic.find(name); it != mStateDic.end()) return it->second.get();
        std::unique_ptr<Reflected> made = TypeRegistry::Get().Create(name);
        auto* state = dynamic_cast<BaseState<T>*>(made.get());
        if (!state) {
            Debug::LogError("State Class : {} is not a BaseState<{}>!", name, TypeNameOf<T>());
            return nullptr;
        }
        made.release();
        state->SetFSM(this);
        state->SetMaster(mMaster);
        state->OnCreated();
        return (mStateDic[name] = std::unique_ptr<BaseState<T>>(state)).get();
    }

    std::map<std::string, std::unique_ptr<BaseState<T>>> mStateDic;
    T* mMaster;
    BaseState<T>* mCurrentState = nullptr;
    std::string mCurrentName;
    bool mActive = true;
};

template <class T> void BaseState<T>::ChangeState(const std::string& pType) {
    if (mFSM) mFSM->ChangeState(pType);
}
