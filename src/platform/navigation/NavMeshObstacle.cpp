/*
 * Registers the obstacle's fields and announces it to the NavigationModule while it is enabled.
 * The carving state lives in the component, but no code here changes it; the module has access as
 * a friend.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include "platform/core/Reflect.h"
#include "platform/navigation/NavigationModule.h"

KL_REGISTER(NavMeshObstacle, MonoBehaviour) {
    t.Field("shape", &NavMeshObstacle::shape);
    t.Field("center", &NavMeshObstacle::center);
    // The lower limits of the shape's dimensions are above zero so that it keeps some volume.
    t.Field("size", &NavMeshObstacle::size).Min(0.001);
    t.Field("radius", &NavMeshObstacle::radius).Min(0.001);
    t.Field("height", &NavMeshObstacle::height).Min(0.001);
    t.Field("carving", &NavMeshObstacle::carving);
    t.Field("carveOnlyStationary", &NavMeshObstacle::carveOnlyStationary);
    t.Field("carvingMoveThreshold", &NavMeshObstacle::carvingMoveThreshold).Min(0);
    t.Field("carvingTimeToStationary", &NavMeshObstacle::carvingTimeToStationary).Min(0);
}

void NavMeshObstacle::OnEnable() {
    if (auto* nav = NavigationModule::Instance()) nav->AddObstacle(this);
}

void NavMeshObstacle::OnDisable() {
    if (auto* nav = NavigationModule::Instance()) nav->RemoveObstacle(this);
}
