/*
 * Registers the box's fields and marks the mesh dirty on enabling and disabling, since either
 * changes what NavGeometry::Collect finds.
 */
#include "platform/navigation/NavMeshSourceBox.h"

#include "platform/core/Reflect.h"
#include "platform/navigation/NavigationModule.h"

KL_REGISTER(NavMeshSourceBox, MonoBehaviour) {
    t.Field("center", &NavMeshSourceBox::center);
    t.Field("size", &NavMeshSourceBox::size).Min(0.001);
}

void NavMeshSourceBox::OnEnable() {
    if (auto* nav = NavigationModule::Instance()) nav->MarkDirty();
}

void NavMeshSourceBox::OnDisable() {
    if (auto* nav = NavigationModule::Instance()) nav->MarkDirty();
}
