#pragma once
#include <vector>

#include "platform/core/Vector3.h"

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A path over the navigation mesh: its corners from start to end. A partial path ends at the
// reachable point nearest the target (the way is blocked).
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;

    float Length() const {
        float d = 0;
        for (size_t i = 1; i < corners.size(); ++i)
            d += Vector3::Distance(corners[i - 1], corners[i]);
        return d;
    }
};
