#pragma once
#include <memory>
#include <string>

// The game window with its OpenGL 3.3 core context (one per process, main thread). Opening it
// makes the context current; the renderer draws into it and the render module pumps its
// events each frame: the mouse or first touch becomes the primary pointer, resizes update
// Screen, closing it asks the engine to quit.
class Window {
public:
    // None, with the reason in `error`, when no display or no GL 3.3 context is available.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
    static Window* Current() { return sCurrent; }
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void PollEvents();
    void Swap();
    int drawableWidth() const { return mWidth; }
    int drawableHeight() const { return mHeight; }

private:
    Window() = default;
    void UpdateSize();
    void HandleEvent(const void* event);
    static inline Window* sCurrent = nullptr;
    void* mWindow = nullptr;  // SDL_Window
    void* mContext = nullptr; // SDL_GLContext
    int mWidth = 0;
    int mHeight = 0;
    long long mFingerId = -1; // the touch that is the primary pointer, -1 for none
    bool mOwnsVideo = false;
};
