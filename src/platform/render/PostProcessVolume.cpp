/*
 * Registers the fields of the post-processing types with the reflection system, and keeps the
 * running render module's volume list in step with which volumes are enabled. Order in that list
 * matters: RenderModule::ActivePostProcess takes the first usable volume.
 */
#include "platform/render/PostProcessVolume.h"

#include "platform/core/Reflect.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/RenderModule.h"

KL_REGISTER(ChromaticAberration, Reflected) {
    t.Field("active", &ChromaticAberration::active);
    t.Field("intensity", &ChromaticAberration::intensity).Range(0, 1);
}

KL_REGISTER(LensDistortion, Reflected) {
    t.Field("active", &LensDistortion::active);
    t.Field("intensity", &LensDistortion::intensity).Range(-100, 100);
}

KL_REGISTER(PostProcessProfile, Reflected) {
    t.Field("chromaticAberration", &PostProcessProfile::chromaticAberration);
    t.Field("lensDistortion", &PostProcessProfile::lensDistortion);
}

KL_REGISTER(PostProcessVolume, MonoBehaviour) {
    t.Field("profile", &PostProcessVolume::profile);
    t.Field("weight", &PostProcessVolume::weight).Range(0, 1);
}

KL_REGISTER(PostProcessLayer, MonoBehaviour) {}

void PostProcessVolume::OnEnable() {
    // Get is null before the module's Init and after its Shutdown; a volume enabled then joins no
    // list.
    if (auto* r = RenderModule::Get()) r->volumes.Add(this);
}

void PostProcessVolume::OnDisable() {
    if (auto* r = RenderModule::Get()) r->volumes.Remove(this);
}
