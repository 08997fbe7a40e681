#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

class GlDriverPreload;
class GlRenderer;

// The game window with its OpenGL 3.3 core context (one per process). The render module draws
// into it and pumps its events each frame on the main thread: the mouse or first touch becomes
// the primary pointer, resizes update Screen, closing it asks the engine to quit.
class Window {
public:
    enum class State { Opening, Open, Failed };

    // Opens it at once and makes the context current. None, with the reason in `error`, when
    // no display or no GL 3.3 context is available.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
    // Connects to the display here (none, with `error`, without one), then makes the window,
    // its context and the renderer's programs on a worker thread while the caller goes on
    // loading. It is Current() at once and Opening until Poll (main thread) takes it over;
    // where no thread can start, the work is done before it returns.
    static std::unique_ptr<Window> OpenInBackground(const std::string& title, int width, int height,
                                                    std::string& error);
    static Window* Current() { return sCurrent; }
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Main thread. Once the worker is done: makes the context current here and updates Screen
    // (Open), or keeps the reason (Failed).
    State Poll();
    // Polls after waiting up to `seconds` for the worker (no limit when negative).
    State Wait(double seconds = -1);
    State state() const { return mState; }
    const std::string& error() const { return mError; }
    // The renderer the worker made on this context, handed over once; none otherwise.
    std::unique_ptr<GlRenderer> TakeRenderer();

    void PollEvents();
    // Tells the game's behaviours when the player leaves or comes back (OnApplicationFocus),
    // once per change.
    void SetFocus(bool focus);
    void Swap();
    int drawableWidth() const { return mWidth; }
    int drawableHeight() const { return mHeight; }

private:
    Window();
    static bool StartVideo(std::string& error);
    bool MakeWindowAndContext(const std::string& title, int width, int height, std::string& error);
    void OpenOnWorker(const std::string& title, int width, int height);
    void Join();
    void UpdateSize();
    void HandleEvent(const void* event);
    static inline Window* sCurrent = nullptr;
    void* mWindow = nullptr;  // SDL_Window
    void* mContext = nullptr; // SDL_GLContext
    void* mWorker = nullptr;  // SDL_Thread opening it in the background
    int mWidth = 0;
    int mHeight = 0;
    long long mFingerId = -1; // the touch that is the primary pointer, -1 for none
    bool mOwnsVideo = false;
    bool mFocused = true;
    State mState = State::Opening;
    std::string mError;
    std::unique_ptr<GlRenderer> mRenderer;
    std::unique_ptr<GlDriverPreload> mPreload; // until the context exists
    // Set by the worker under mMutex when it is done (with mError set on a failure).
    std::mutex mMutex;
    std::condition_variable mDone;
    bool mWorkerDone = false;
    bool mWorkerFailed = false;
};
