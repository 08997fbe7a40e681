/*
 * Turns a back press into at most one panel change, tested in a fixed order: with debug and
 * settings both open, the first press closes debug and the second closes settings.
 */
#include "ui/UIBackKey.h"

#include "platform/core/Input.h"
#include "platform/core/Reflect.h"
#include "ui/PanelDebug.h"
#include "ui/PanelLose.h"
#include "ui/PanelSettings.h"
#include "ui/PanelWin.h"
#include "ui/UIManager.h"

KL_REGISTER(UIBackKey, MonoBehaviour) {}

namespace {

template <class T> bool IsOpen(UIManager& ui) {
    T* panel = ui.GetUI<T>();
    return panel && panel->IsOpened();
}

} // namespace

void UIBackKey::Update() {
    if (Input::GetBackDown()) OnBack();
}

void UIBackKey::OnBack() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (IsOpen<PanelDebug>(*ui)) {
        ui->CloseUI<PanelDebug>();
        return;
    }
    if (IsOpen<PanelSettings>(*ui)) {
        ui->CloseUI<PanelSettings>();
        return;
    }
    // Tested last, so settings opened over a result panel can still be closed.
    if (IsOpen<PanelWin>(*ui) || IsOpen<PanelLose>(*ui)) return;
    ui->OpenUI<PanelSettings>();
}
