#pragma once
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Rect.h"

class Canvas;
class Component;
class GameObject;
class Graphic;

// One interface element under a screen point.
struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    int layer = 0;        // the element's object layer (5, "UI", for interface objects)
    int sortingOrder = 0; // of its canvas
    int depth = 0;        // draw position inside its canvas, higher is in front
};

// The interface's engine module: it keeps the enabled canvases, routes the primary pointer to
// the controls after each frame's updates (press, drag, release and click go to the handler
// on or above the front-most element that takes ray casts), hands keyboard input to the focused
// text input, and in Render fills the interface draw list canvas by canvas (ascending sorting
// order, elements in hierarchy order).
class EventSystem : public EngineModule {
public:
    // The running engine's event system; null outside Init..Shutdown.
    static EventSystem* current() { return sCurrent; }

    // Every ray-cast target under the point (pixels from the bottom-left), front to back.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The front-most of them into `out`; false when there is none. Builds no list.
    bool RaycastFirst(Vector2 screenPoint, RaycastResult& out) const;
    bool IsPointerOverGameObject() const;

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // The element with keyboard focus; setting another (or none) deselects the previous one.
    Component* focused() const { return mFocus.Get(); }
    void SetFocus(Component* handler);

    void Init() override;
    void Shutdown() override;
    void AfterUpdate(float dt, float unscaledDt) override;
    void Render() override;
    void SceneUnloading(Scene& scene) override;

    static constexpr int kModuleOrder = 900;

private:
    // The root canvases in drawing order, and each one's visible graphics in drawing order.
    std::vector<Canvas*> DrawOrder() const;
    void DrawOrder(std::vector<Canvas*>& out) const;
    struct Placed {
        Graphic* graphic;
        Rect screen;
    };
    // The visible graphics under a canvas in drawing order with their screen rectangles, laid
    // out top-down in one walk.
    static void CollectGraphics(GameObject* object, const Rect& parentScreen, float scale, bool isRoot,
                                std::vector<Placed>& out);
    static std::vector<Placed> CollectGraphics(Canvas* canvas);
    static void CollectGraphics(Canvas* canvas, std::vector<Placed>& out);
    static PointerHandler* HandlerOf(Component* c);
    Component* HandlerFor(GameObject* hit) const;
    void ProcessPointer();
    void ProcessKeyboard();

    static inline EventSystem* sCurrent = nullptr;
    std::vector<Ref<Canvas>> mCanvases;
    Ref<Component> mPressed;
    Ref<Component> mFocus;
    Vector2 mPressPosition;
    Vector2 mLastPosition;
    // Render's lists, kept from frame to frame so a steady frame allocates nothing.
    std::vector<Canvas*> mDrawOrder;
    std::vector<Placed> mGraphics;
    // The ray casts' own lists, likewise kept.
    mutable std::vector<Canvas*> mRayOrder;
    mutable std::vector<Placed> mRayGraphics;
};
