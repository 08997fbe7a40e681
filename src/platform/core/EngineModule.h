#pragma once

class GameObject;
class Scene;

// An engine layer plugged into the frame loop (physics, tweens, rendering, audio, ...). Modules
// register a factory (Engine::RegisterModule) and the engine makes one of each per Init, in
// order. Every hook is optional.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void Init() {}
    virtual void Shutdown() {}
    // Start of the frame, before input is latched: poll the platform.
    virtual void BeginFrame() {}
    // Each fixed step, after the FixedUpdates: step the simulation and deliver its contacts.
    virtual void FixedStep(float dt) { (void)dt; }
    // After the updates, delayed calls and routines (tweens run here).
    virtual void AfterUpdate(float dt, float unscaledDt) {
        (void)dt;
        (void)unscaledDt;
    }
    // After the LateUpdates.
    virtual void Render() {}
    // The active scene is about to be destroyed, or a new one has just been built and awoken.
    virtual void SceneUnloading(Scene& scene) { (void)scene; }
    virtual void SceneLoaded(Scene& scene) { (void)scene; }
    // An object has just moved to another parent (its whole subtree with it).
    virtual void HierarchyChanged(GameObject& object) { (void)object; }
};
