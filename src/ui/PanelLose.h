#pragma once
#include "platform/core/Ref.h"
#include "publisher/ZVStaticEvent.h"
#include "ui/BasePanel.h"

class Button;
class DelayShow;

// The lose panel: reports the failure and offers to revive on the spot, to restart the level, or
// to decline and replay it. Opens in its revive form; HideReborn turns it into its restart form.
class PanelLose : public BasePanel {
public:
    void OnDestroy() override;

    void HideReborn();
    void OnCLickReborn();
    void OnClickRestart();
    void OnClickNo();
    void OnInterCloseCallback();

    Ref<Button> mBtnReborn;
    Ref<Button> mBtnRestart;
    Ref<DelayShow> mDSNoBtn;

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    void OnRebborn(bool s);
    void DropHandlers();

    ZVStaticEvent<bool>::Handle mVideoHandle = 0;
    ZVStaticEvent<>::Handle mInterHandle = 0;
};
