/*
 * Registers the inherited build settings as fields and marks the mesh dirty on enabling; disabling
 * asks for nothing here.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/core/Reflect.h"
#include "platform/navigation/NavigationModule.h"

KL_REGISTER(NavMeshSurface, MonoBehaviour) {
    t.Field("agentRadius", &NavMeshSurface::agentRadius).Range(0, 5);
    t.Field("agentHeight", &NavMeshSurface::agentHeight).Range(0.1, 10);
    t.Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb).Range(0, 5);
    t.Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope).Range(0, 89);
    t.Field("cellSize", &NavMeshSurface::cellSize).Range(0.02, 1);
    t.Field("cellHeight", &NavMeshSurface::cellHeight).Range(0.01, 1);
    // NavTileMesh adds a border on both sides and refuses tiles over 255 cells; the defaults give
    // 64 + 2 * 5 = 74.
    t.Field("tileSize", &NavMeshSurface::tileSize).Range(16, 128);
}

void NavMeshSurface::OnEnable() {
    if (auto* nav = NavigationModule::Instance()) nav->MarkDirty();
}
