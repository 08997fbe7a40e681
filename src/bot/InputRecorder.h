#pragma once
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Input.h"

// A run's pointer input frame by frame, with the seed and the level it started on, as JSON lines:
// a header {"seed", "level"}, one {"f", "a", "x", "y"} per pointer event ("down", "move", "up"),
// {"f", "a": "load"} where the bot loaded a level itself (a result panel without its button),
// {"f", "dt"} for a frame whose length was not the simulated 1/30 s (a run in a window),
// and a closing {"end", "hash"} with the last frame and the world hash there. Played back
// headless it gives the same end state, so a bug report is a replay file.
class InputRecorder {
public:
    struct Recording {
        uint32_t seed = 0;
        int level = -1; // -1: the stored level
        std::vector<Input::ScriptedEvent> events;
        std::vector<long long> loads;          // frames whose late update loads the level
        std::map<long long, float> frameTimes; // frames of another length than 1/30 s
        long long endFrame = -1;
        std::string hash;
    };

    // Starts writing to pPath; false with the reason when it cannot be opened.
    bool Open(const std::string& pPath, uint32_t pSeed, int pLevel, std::string& pError);
    // After each frame: the pointer as that frame latched it, and the frame's real length.
    void CaptureFrame(long long pFrame);
    // The length a replay gives frame pFrame.
    static float FrameTime(const Recording& pRecording, long long pFrame);
    // The bot loaded the level itself during pFrame.
    void NoteLoad(long long pFrame);
    // The closing line; the file is complete afterwards.
    void Close(long long pEndFrame, const std::string& pHash);

    // Reads a recording; false with the reason (file, line) when it is not one.
    static bool Load(const std::string& pPath, Recording& pOut, std::string& pError);
    // Queues the recording's events on the scripted pointer, and its loads on a persistent
    // driver object.
    static void Schedule(const Recording& pRecording);

private:
    void Write(long long pFrame, const char* pAction, Vector3 pPos);

    std::ofstream mOut;
    bool mHeld = false;
    Vector3 mLast;
};
