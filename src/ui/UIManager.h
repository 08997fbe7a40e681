#pragma once
#include <map>
#include <typeindex>

#include "framework/S_MonoSingleton.h"
#include "platform/core/Ref.h"
#include "ui/BasePanel.h"

// The game scene's panel manager: finds panels by class under its canvas, opens and closes
// them and counts the open layers.
class UIManager : public S_MonoSingleton<UIManager> {
public:
    template <class T>
    T* GetUI() {
        auto it = mPanels.find(std::type_index(typeid(T)));
        if (it != mPanels.end()) return static_cast<T*>(it->second.Get());
        T* found = gameObject()->GetComponentInChildren<T>(true);
        mPanels[std::type_index(typeid(T))] = Ref<BasePanel>(found);
        return found;
    }
    template <class T>
    T* OpenUI() {
        T* panel = GetUI<T>();
        if (!panel) return nullptr;
        panel->Open();
        mUILayerCount++;
        return panel;
    }
    template <class T>
    T* CloseUI() {
        T* panel = GetUI<T>();
        if (!panel) return nullptr;
        panel->Close();
        mUILayerCount--;
        return panel;
    }
    bool IsTouchUI() const;
    int mUILayerCount = 0;

private:
    std::map<std::type_index, Ref<BasePanel>> mPanels;
};
