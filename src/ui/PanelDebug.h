#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "ui/BasePanel.h"

class InputCell;
class Transform;
class ValueCell;

// The tester's panel of debug builds: tuning sliders, a skin and a level by number, reset of the
// tuning values, clearing the preferences, and a restart from the launch scene.
class PanelDebug : public BasePanel {
public:
    void SetDefault();
    void ClearPrefs();
    void Restart();
    // Wears the skin at that position of the offer list (clamped); ignores what is not a number.
    void ChooseRole(const std::string& pVal);
    // Builds that level (1 or more; not saved here); ignores what is not a number.
    void ChooseLevel(const std::string& pVal);

    Ref<Transform> ValueRoot;
    Ref<InputCell> mRoleInput;
    Ref<InputCell> mLevelInput;
    std::vector<Ref<ValueCell>> mValueCells;

    // The whole text as a decimal integer, or none.
    static bool ParseInt(const std::string& pText, int& pOut);

protected:
    void OnOpen() override;
};
