#pragma once

// SIGTERM and SIGINT as a request to end the game: the frame loop sees it within a frame and
// shuts down normally, so everything is saved first. A second signal ends the process at once.
class QuitSignal {
public:
    static void Install();
    static bool Requested();
};
