#include <gtest/gtest.h>

#include "platform/render/LineRenderer.h"

// Each segment becomes a quad of the line's width lying across both the segment and the view,
// so the strip shows its face to the camera from any side.
TEST(LineRenderer, StripFacesTheCameraWithTheLinesWidth) {
    struct Case {
        Vector3 a, b, camera;
    };
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 10}, {0, 2, -1}}, Case{{1, 1, 1}, {4, 2, 3}, {-3, 0, 5}},
                          Case{{0, 0, 0}, {0, 5, 0}, {3, 2, 0}}}) {
        std::vector<Vector3> q;
        LineRenderer::BuildStrip({c.a, c.b}, 0.1f, c.camera, q);
        ASSERT_EQ(q.size(), 4u);
        Vector3 across = q[1] - q[0];
        EXPECT_NEAR(across.magnitude(), 0.1f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(across, c.b - c.a), 0, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(across, (c.a + c.b) * 0.5f - c.camera), 0, 1e-4f);
        EXPECT_LT(Vector3::Distance((q[0] + q[1]) * 0.5f, c.a), 1e-5f);
        EXPECT_LT(Vector3::Distance((q[2] + q[3]) * 0.5f, c.b), 1e-5f);
    }
}

TEST(LineRenderer, DegenerateSegmentsDrawNothing) {
    std::vector<Vector3> q;
    LineRenderer::BuildStrip({{1, 1, 1}, {1, 1, 1}}, 0.1f, {0, 0, 0}, q); // no length
    LineRenderer::BuildStrip({{0, 0, 1}, {0, 0, 2}}, 0.1f, {0, 0, 0}, q); // seen end-on
    LineRenderer::BuildStrip({{0, 0, 1}}, 0.1f, {0, 0, 0}, q);            // one point
    EXPECT_TRUE(q.empty());
}
