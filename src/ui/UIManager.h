#pragma once
#include <map>
#include <typeindex>

#include "framework/S_MonoSingleton.h"
#include "platform/core/Ref.h"
#include "ui/BasePanel.h"

// The game scene's panel manager, on the canvas object that holds every panel: finds panels by
// class among the canvas's descendants (inactive ones too), opens and closes them, counts the
// open layers and tells whether the pointer is over the interface. Lives with the game scene, so
// each load starts with no panel found and a layer count of 0.
class UIManager : public S_MonoSingleton<UIManager> {
public:
    // The panel of class T under the canvas, or null. Looked up once per scene load, then
    // served from the dictionary (a miss is remembered too).
    template <class T> T* GetUI() {
        auto key = std::type_index(typeid(T));
        auto it = mUIDic.find(key);
        if (it == mUIDic.end())
            it = mUIDic.emplace(key, Ref<BasePanel>(gameObject()->GetComponentInChildren<T>(true))).first;
        return static_cast<T*>(it->second.Get());
    }
    // GetUI, then Open on it, then one more layer. Null (and no count) without such a panel.
    template <class T> T* OpenUI() {
        T* panel = GetUI<T>();
        if (!panel) return nullptr;
        panel->Open();
        mUILayerCount++;
        return panel;
    }
    // GetUI, then Close on it, then one layer less.
    template <class T> T* CloseUI() {
        T* panel = GetUI<T>();
        if (!panel) return nullptr;
        panel->Close();
        mUILayerCount--;
        return panel;
    }
    // Whether the front-most interface element under the pointer is on the interface layer (5).
    bool IsTouchUI() const;
    bool IsUICovered() const { return mUILayerCount > 0; }

    int mUILayerCount = 0;

protected:
    void Initialize() override;

private:
    std::map<std::type_index, Ref<BasePanel>> mUIDic;
};
