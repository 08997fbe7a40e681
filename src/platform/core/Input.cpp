#include "platform/core/Input.h"

#include <algorithm>
#include <deque>

#include "platform/core/Time.h"

namespace {

enum class Edge { Down, Up };

struct PointerState {
    bool held = false; // latched for this frame
    bool down = false;
    bool up = false;
    Vector2 position;
    bool rawHeld = false; // as the platform reports it now
    bool pendingDown = false;
    bool pendingUp = false;
    bool lastRawHeld = false; // rawHeld as the last frame latched it
    Vector2 rawPosition;
    // The physics steps' view: edges latched by frames wait here, in order, for the next step,
    // which takes one; a frame without a step passes them on to the next frame's steps.
    std::deque<Edge> fixedEdges;
    bool fixedHeld = false;
    bool fixedDown = false;
    bool fixedUp = false;
    bool backDown = false; // latched for this frame
    bool pendingBack = false;
    std::vector<Input::ScriptedEvent> script;
};

PointerState& S() {
    static PointerState s;
    return s;
}

} // namespace

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && (Time::inFixedTimeStep ? S().fixedDown : S().down);
}
bool Input::GetMouseButton(int button) {
    return button == 0 && (Time::inFixedTimeStep ? S().fixedHeld : S().held);
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && (Time::inFixedTimeStep ? S().fixedUp : S().up);
}
Vector3 Input::mousePosition() {
    return {S().position.x, S().position.y, 0};
}
int Input::touchCount() {
    return S().held ? 1 : 0;
}

bool Input::GetBackDown() {
    return S().backDown;
}

void Input::BackPressed() {
    S().pendingBack = true;
}

void Input::PointerDown(Vector2 p) {
    PointerState& s = S();
    s.rawHeld = true;
    s.pendingDown = true;
    s.rawPosition = p;
}

void Input::PointerMove(Vector2 p) {
    S().rawPosition = p;
}

void Input::PointerUp(Vector2 p) {
    PointerState& s = S();
    s.rawHeld = false;
    s.pendingUp = true;
    s.rawPosition = p;
}

void Input::Script(long long frame, Action action, Vector2 position) {
    auto& q = S().script;
    q.push_back({frame, action, position});
    std::stable_sort(q.begin(), q.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
}

void Input::ScriptTap(long long frame, Vector2 position, int holdFrames) {
    Script(frame, Action::Down, position);
    Script(frame + std::max(1, holdFrames), Action::Up, position);
}

void Input::ScriptDrag(long long frame, Vector2 from, Vector2 to, int frames) {
    frames = std::max(1, frames);
    Script(frame, Action::Down, from);
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / frames;
        Script(frame + i, Action::Move, from + (to - from) * t);
    }
    Script(frame + frames + 1, Action::Up, to);
}

void Input::BeginFrame() {
    PointerState& s = S();
    auto& q = s.script;
    size_t applied = 0;
    for (; applied < q.size() && q[applied].frame <= Time::frameCount; ++applied) {
        const ScriptedEvent& e = q[applied];
        if (e.action == Action::Down) PointerDown(e.position);
        if (e.action == Action::Move) PointerMove(e.position);
        if (e.action == Action::Up) PointerUp(e.position);
    }
    q.erase(q.begin(), q.begin() + static_cast<long>(applied));
    // Edges come from the platform's own held state, so a press and release inside one frame
    // (held for that frame only) is not read as a second release on the next.
    bool wasHeld = s.lastRawHeld;
    s.down = s.pendingDown || (!wasHeld && s.rawHeld);
    s.up = s.pendingUp || (wasHeld && !s.rawHeld);
    s.held = s.rawHeld || (s.pendingDown && s.pendingUp);
    s.position = s.rawPosition;
    s.pendingDown = s.pendingUp = false;
    s.lastRawHeld = s.rawHeld;
    // A frame's edges in the order they happened: a release ends the press before it.
    if (s.up && wasHeld) s.fixedEdges.push_back(Edge::Up);
    if (s.down) s.fixedEdges.push_back(Edge::Down);
    if (s.up && !wasHeld) s.fixedEdges.push_back(Edge::Up);
    s.backDown = s.pendingBack;
    s.pendingBack = false;
}

void Input::BeginFixedStep() {
    PointerState& s = S();
    s.fixedDown = s.fixedUp = false;
    if (s.fixedEdges.empty()) {
        s.fixedHeld = s.held;
        return;
    }
    Edge e = s.fixedEdges.front();
    s.fixedEdges.pop_front();
    s.fixedDown = e == Edge::Down;
    s.fixedUp = e == Edge::Up;
    // Between a press and its release still waiting for a step, the pointer reads as held.
    s.fixedHeld = s.fixedDown || (!s.fixedUp && s.held);
}

void Input::Reset() {
    S() = PointerState{};
    multiTouchEnabled = true;
}
