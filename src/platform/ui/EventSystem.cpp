/*
 * Turns the enabled canvases into one ordered list of placed graphics, and uses that same order
 * for drawing and, walked backwards, for hit tests, so what looks front-most is what gets the
 * pointer. After the updates the pointer is handled before the keyboard, so a press that moves the
 * focus decides where this frame's typing goes. Pressed element, focus and canvases are held as
 * Refs because handlers may destroy them at any point; they are tested again after callbacks.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

namespace {

// Order 900 comes after the tweens' 50, so hit tests see the values tweens wrote in the same
// frame.
[[maybe_unused]] const bool kRegistered = [] {
    Engine::RegisterModule(EventSystem::kModuleOrder, [] { return std::make_unique<EventSystem>(); });
    return true;
}();

} // namespace

void EventSystem::Init() {
    sCurrent = this;
    UiInput::Reset();
}

// The focus is dropped directly, not through SetFocus, so no OnDeselect runs during shutdown.
void EventSystem::Shutdown() {
    mCanvases.clear();
    mPressed = nullptr;
    mFocus = nullptr;
    UiInput::Reset();
    if (sCurrent == this) sCurrent = nullptr;
}

void EventSystem::AddCanvas(Canvas* canvas) {
    // Removing first prevents duplicates and puts a re-enabled canvas last among those of equal
    // sortingOrder.
    RemoveCanvas(canvas);
    mCanvases.emplace_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas* canvas) {
    // Entries whose canvas has been destroyed are swept out on the same pass.
    std::erase_if(mCanvases, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

std::vector<Canvas*> EventSystem::DrawOrder() const {
    std::vector<Canvas*> out;
    DrawOrder(out);
    return out;
}

void EventSystem::DrawOrder(std::vector<Canvas*>& out) const {
    out.clear();
    for (const Ref<Canvas>& c : mCanvases) {
        // Nested canvases are left out because the walk from their root already collects their
        // graphics; listing them would draw those twice.
        if (Canvas* canvas = c.Get(); canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) {
            out.push_back(canvas);
        }
    }
    // Stable by sorting order; an insertion sort needs no scratch buffer for these few.
    for (size_t i = 1; i < out.size(); ++i) {
        // The strict comparison leaves equal orders in place: 5, 0, 5 becomes 0, 5, 5 with the
        // first 5 still ahead.
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
            std::swap(out[j], out[j - 1]);
    }
}

void EventSystem::CollectGraphics(GameObject* object, const Rect& parentScreen, float scale, bool isRoot,
                                  std::vector<Placed>& out) {
    // An inactive object hides its whole subtree, whatever the state of its children.
    if (!object->activeSelf()) return;
    Rect screen = parentScreen;
    // The root keeps the full window rectangle. An object without a RectTransform hands its
    // parent's rectangle on to its children unchanged.
    if (!isRoot) {
        if (auto* rt = object->GetComponent<RectTransform>()) screen = rt->LayoutIn(parentScreen, scale);
    }
    // An object's own graphics go in before its children's, so children are drawn over their
    // parent.
    for (const auto& c : object->Components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) out.push_back({g, screen});
    }
    for (const auto& child : object->Children())
        CollectGraphics(child.get(), screen, scale, false, out);
}

std::vector<EventSystem::Placed> EventSystem::CollectGraphics(Canvas* canvas) {
    std::vector<Placed> out;
    CollectGraphics(canvas, out);
    return out;
}

void EventSystem::CollectGraphics(Canvas* canvas, std::vector<Placed>& out) {
    out.clear();
    Rect screen{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    CollectGraphics(canvas->gameObject(), screen, canvas->scaleFactor(), true, out);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 point) const {
    std::vector<RaycastResult> hits;
    std::vector<Canvas*> canvases = DrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<Placed> graphics = CollectGraphics(*it);
        // The index is signed so that an empty list starts at -1 and the loop does not run.
        for (int i = static_cast<int>(graphics.size()) - 1; i >= 0; --i) {
            Graphic* g = graphics[i].graphic;
            if (!g->raycastTarget || !graphics[i].screen.Contains(point)) continue;
            hits.push_back({g, g->gameObject(), g->gameObject()->layer, (*it)->sortingOrder, i});
        }
    }
    return hits;
}

bool EventSystem::RaycastFirst(Vector2 point, RaycastResult& out) const {
    // The kept lists are overwritten by each call; the result is copied into `out`, which stays
    // untouched on a miss.
    DrawOrder(mRayOrder);
    for (auto it = mRayOrder.rbegin(); it != mRayOrder.rend(); ++it) {
        CollectGraphics(*it, mRayGraphics);
        for (int i = static_cast<int>(mRayGraphics.size()) - 1; i >= 0; --i) {
            Graphic* g = mRayGraphics[i].graphic;
            if (!g->raycastTarget || !mRayGraphics[i].screen.Contains(point)) continue;
            out = {g, g->gameObject(), g->gameObject()->layer, (*it)->sortingOrder, i};
            return true;
        }
    }
    return false;
}

bool EventSystem::IsPointerOverGameObject() const {
    Vector3 m = Input::mousePosition();
    RaycastResult hit;
    return RaycastFirst({m.x, m.y}, hit);
}

PointerHandler* EventSystem::HandlerOf(Component* c) {
    auto* h = dynamic_cast<PointerHandler*>(c);
    if (!h) return nullptr;
    // A disabled or inactive behaviour does not count as a handler, so HandlerFor goes on looking
    // further up.
    if (auto* b = dynamic_cast<MonoBehaviour*>(c); b && !b->isActiveAndEnabled()) return nullptr;
    return h;
}

// The first pointer handler on the hit object or its parents, up to its canvas.
Component* EventSystem::HandlerFor(GameObject* hit) const {
    for (GameObject* g = hit; g; g = g->Parent()) {
        for (const auto& c : g->Components()) {
            if (HandlerOf(c.get())) return c.get();
        }
        // The root canvas's own components have been tried by now; a nested canvas does not end
        // the climb.
        if (g->GetComponent<Canvas>() && g->GetComponent<Canvas>()->isRootCanvas()) break;
    }
    return nullptr;
}

void EventSystem::SetFocus(Component* handler) {
    Component* previous = mFocus.Get();
    if (previous == handler) return;
    // The new focus is stored before the callbacks, so focused() already names it inside
    // OnDeselect and OnSelect.
    mFocus = handler;
    UiInput::SetTextInputWanted(handler != nullptr);
    if (PointerHandler* p = previous ? dynamic_cast<PointerHandler*>(previous) : nullptr) p->OnDeselect();
    if (PointerHandler* h = handler ? dynamic_cast<PointerHandler*>(handler) : nullptr) h->OnSelect();
}

void EventSystem::AfterUpdate(float, float) {
    ProcessPointer();
    ProcessKeyboard();
}

// Press, drag and release of the primary pointer. A press and a release in one frame are both
// handled, the press first.
void EventSystem::ProcessPointer() {
    Vector3 m = Input::mousePosition();
    Vector2 pos{m.x, m.y};
    if (Input::GetMouseButtonDown(0)) {
        RaycastResult hit;
        Component* handler = RaycastFirst(pos, hit) ? HandlerFor(hit.gameObject) : nullptr;
        PointerHandler* h = handler ? HandlerOf(handler) : nullptr;
        // Pressing anything but the focused element, empty space included, clears the focus before
        // the press is delivered; pressing the focused element keeps it.
        if (mFocus && mFocus.Get() != handler) SetFocus(nullptr);
        mPressed = handler;
        mPressPosition = pos;
        mLastPosition = pos;
        if (h) h->OnPointerDown({pos, pos, {}});
    }
    // The release frame is left out because the release code below sends its own last drag. Deltas
    // run from the last position seen: moving from (100, 50) to (110, 50) reports (10, 0).
    if (Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0) && !(pos == mLastPosition)) {
        if (PointerHandler* h = mPressed ? HandlerOf(mPressed.Get()) : nullptr) {
            h->OnDrag({pos, mPressPosition, pos - mLastPosition});
        }
        mLastPosition = pos;
    }
    if (!Input::GetMouseButtonUp(0)) return;
    Component* pressed = mPressed.Get();
    // Cleared before any callback, so the press is over whatever the handlers do.
    mPressed = nullptr;
    PointerHandler* h = pressed ? HandlerOf(pressed) : nullptr;
    if (!h) return;
    // OnDrag and OnPointerUp may destroy the element; `h` is a plain pointer and may be used only
    // while this reference holds.
    Ref<Component> alive(pressed);
    if (!(pos == mLastPosition)) h->OnDrag({pos, mPressPosition, pos - mLastPosition});
    if (alive) h->OnPointerUp({pos, mPressPosition, {}});
    RaycastResult hit;
    Component* under = RaycastFirst(pos, hit) ? HandlerFor(hit.gameObject) : nullptr;
    // Handlers are compared, not graphics: pressing a button's label and releasing on its
    // background still clicks, as both lead to the same button. HandlerOf is asked again because
    // OnPointerUp may have disabled the element.
    if (alive && under == pressed && HandlerOf(pressed)) h->OnPointerClick({pos, mPressPosition, {}});
}

void EventSystem::ProcessKeyboard() {
    std::vector<UiInput::Item> items = UiInput::Take();
    for (const UiInput::Item& item : items) {
        // The focus is read anew for each item, since handling one may move it. Once no input
        // field has the focus, the rest of the batch is dropped.
        auto* field = dynamic_cast<InputField*>(mFocus.Get());
        if (!field) return;
        if (!item.isKey) {
            field->Type(item.text);
        } else if (item.key == UiInput::Key::Backspace) {
            field->Backspace();
        } else {
            field->Confirm();
        }
    }
}

void EventSystem::Render() {
    UiDrawList& list = UiDrawList::Get();
    list.Clear();
    DrawOrder(mDrawOrder);
    for (Canvas* canvas : mDrawOrder) {
        CollectGraphics(canvas, mGraphics);
        float scale = canvas->scaleFactor();
        // Each graphic of the canvas is prepared before the first one populates, so Populate runs
        // with all of that canvas's preparation done.
        for (const Placed& p : mGraphics)
            p.graphic->Prepare(p.screen, scale);
        for (const Placed& p : mGraphics)
            p.graphic->Populate(list, p.screen, scale);
    }
}

void EventSystem::SceneUnloading(Scene&) {
    // A release after the unload then finds no pressed element, while SetFocus still lets the
    // focused one hear OnDeselect and turns text input off.
    mPressed = nullptr;
    SetFocus(nullptr);
}
