#pragma once
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

// The primary pointer (the mouse, or the first touch): went down, held, went up, position in
// pixels from the bottom-left corner. The window layer (or a test, or a bot) feeds pointer
// events between frames; each frame latches them once, so a press and release inside one frame
// are both seen. Per-frame readers see a press or release in the frame it arrives. Readers in a
// physics step see each press and each release exactly once, in the first step after it (a
// frame without a step passes it on to the next one with a step); a press and release that
// arrived together reach two successive steps, press first, so a step never sees both.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static int touchCount();
    static inline bool multiTouchEnabled = true;
    // The back key (Escape on the desktop, the phone's back button) went down this frame.
    static bool GetBackDown();
    static void BackPressed();

    // Pointer events from the platform or a script.
    static void PointerDown(Vector2 position);
    static void PointerMove(Vector2 position);
    static void PointerUp(Vector2 position);

    // A scripted pointer for headless runs: events queued for a frame number.
    enum class Action { Down, Move, Up };
    struct ScriptedEvent {
        long long frame;
        Action action;
        Vector2 position;
    };
    static void Script(long long frame, Action action, Vector2 position);
    // A press at `position` on `frame` released `holdFrames` later, with moves in between.
    static void ScriptTap(long long frame, Vector2 position, int holdFrames = 1);
    static void ScriptDrag(long long frame, Vector2 from, Vector2 to, int frames);

    // Engine: latch this frame's state; take the next edge for a physics step.
    static void BeginFrame();
    static void BeginFixedStep();
    static void Reset();
};
