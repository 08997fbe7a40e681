#pragma once
#include <initializer_list>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Vector3.h"

// A line through world-space points, drawn as a flat strip of `width` metres that always faces
// the camera (a grab line, a rope). Registered with the renderer while enabled and active.
class LineRenderer : public MonoBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Both keep the list's storage, so a line moved every frame allocates nothing.
    void SetPositions(std::initializer_list<Vector3> positions) { mPositions.assign(positions); }
    void SetPositions(const std::vector<Vector3>& positions) {
        mPositions.assign(positions.begin(), positions.end());
    }
    const std::vector<Vector3>& positions() const { return mPositions; }
    int positionCount() const { return static_cast<int>(mPositions.size()); }

    // The strip's corners, four per segment (start left, start right, end right, end left) seen
    // from `cameraPosition`; a segment of no length, or one seen end-on, gives none.
    static void BuildStrip(const std::vector<Vector3>& points, float width, const Vector3& cameraPosition,
                           std::vector<Vector3>& corners);

    float width = 0.03f;
    Color color = Color::white();

private:
    std::vector<Vector3> mPositions;
};
