#pragma once
#include "objects/NormalKickable.h"

class NavMeshObstacle;

// A door in a room's entrance: kinematic, carving the navigation mesh shut until it is kicked;
// the kick (force 80) sends it flying and opens the way. Its object needs a NavMeshObstacle.
class Door : public NormalKickable {
public:
    Door();

    void Kicked(Transform* pKickerTrans) override;

    static constexpr float CARVE_STATIONARY_TIME = 5;
    static void Describe(TypeBuilder<Door>& t);

protected:
    void AwakeInit() override;

    Ref<NavMeshObstacle> mObstacle;
};
