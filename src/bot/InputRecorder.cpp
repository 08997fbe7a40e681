/*
 * Writes a run as JSON lines while it plays, and turns such a file back into a run. Recording goes
 * Open, then CaptureFrame and NoteLoad as frames pass, then Close; they all write through Line,
 * which latches the first failure in mFailed. Replaying goes Load, which validates the text into a
 * Recording, then Restore for the stored state and Schedule for the events and loads, with
 * FrameTime giving the frame lengths. The reading helpers return an empty string for success and
 * the reason otherwise, and Load adds the path and line number to it.
 */
#include "bot/InputRecorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "bot/ReplayLoads.h"
#include "flow/PlayerData.h"
#include "flow/Settings.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"

namespace {
constexpr float kSimulatedFrame = 1.0f / 30.0f;
// Each frame gives at most a frame time, a load and three pointer events.
constexpr long long kMaxLines = 5 * (InputRecorder::kMaxFrames + 1) + 2;

// A type missing from the registry gives an empty object instead of an error.
template <class T> Json RecordOf(const T& pRecord) {
    const TypeInfo* info = TypeRegistry::Get().Find<T>();
    return info ? TypeRegistry::Get().WriteFields(*info, pRecord) : Json::object();
}

// The value under pKey, or null when there is none (a const lookup must not add one).
const Json& Get(const Json& j, const char* pKey) {
    // Static, because the function returns a reference that must outlive the call.
    static const Json kNone;
    auto it = j.find(pKey);
    return it == j.end() ? kNone : *it;
}

int ClampedInt(const Json& pValue) {
    // Unsigned values are clamped on their own path: read as int64_t, one beyond the signed range
    // would turn negative and end at INT_MIN. This way 3000000000 becomes 2147483647.
    if (pValue.is_number_unsigned())
        return static_cast<int>(std::min<uint64_t>(pValue.get<uint64_t>(), INT_MAX));
    return static_cast<int>(std::clamp<int64_t>(pValue.get<int64_t>(), INT_MIN, INT_MAX));
}

bool IsFrame(const Json& pValue) {
    // An unsigned value too large for long long turns negative in the conversion, so the lower
    // bound rejects it as well.
    return pValue.is_number_integer() && pValue.get<long long>() >= 0 &&
           pValue.get<long long>() <= InputRecorder::kMaxFrames;
}

// The header's fields into pOut; empty, or why it is no header of this build.
std::string ReadHeader(const Json& j, InputRecorder::Recording& pOut) {
    const Json& seed = Get(j, "seed");
    const Json& level = Get(j, "level");
    // The range is checked at 64 bits before the value is narrowed below, so 4294967296 is refused
    // instead of becoming seed 0.
    if (!seed.is_number_unsigned() || seed.get<uint64_t>() > std::numeric_limits<uint32_t>::max() ||
        !level.is_number_integer())
        return "the header needs a seed (0 to 4294967295) and a level";
    if (!Get(j, "version").is_string()) return "the header names no build; it was recorded by an older one";
    pOut.version = Get(j, "version").get<std::string>();
    // Compared before the level's range and the stored records, so a file from another build is
    // refused for its build and not for contents that build wrote differently.
    if (pOut.version != Application::buildGUID())
        return fmt::format("recorded by build {}, and this is build {}: only its own build replays it",
                           pOut.version, Application::buildGUID());
    if (level.get<int64_t>() < 1 || level.get<int64_t>() > PlayerData::kMaxLevel)
        return fmt::format("the level must be from 1 to {}", PlayerData::kMaxLevel);
    if (!Get(j, "records").is_object() || !Get(j, "preferences").is_object())
        return "the header needs the records and the preferences the run started from";
    pOut.seed = seed.get<uint32_t>();
    pOut.level = level.get<int>();
    pOut.records = Get(j, "records");
    pOut.preferences = Get(j, "preferences");
    return {};
}

Input::Action ActionNamed(const std::string& pName, bool& pKnown) {
    pKnown = true;
    if (pName == "down") return Input::Action::Down;
    if (pName == "move") return Input::Action::Move;
    if (pName == "up") return Input::Action::Up;
    // The action returned with pKnown false is a filler; the caller must test pKnown first.
    pKnown = false;
    return Input::Action::Down;
}

// One line after the header into pOut; empty, or what is wrong with it.
std::string ReadLine(const Json& j, InputRecorder::Recording& pOut) {
    // Tested first because the closing line has no f and would fail the frame check below.
    if (j.contains("end")) {
        if (!IsFrame(Get(j, "end")))
            return fmt::format("the end needs a frame from 0 to {}", InputRecorder::kMaxFrames);
        pOut.endFrame = Get(j, "end").get<long long>();
        // The hash is optional: without one the recording still loads and its hash stays empty.
        if (Get(j, "hash").is_string()) pOut.hash = Get(j, "hash").get<std::string>();
        return {};
    }
    const Json& f = Get(j, "f");
    const Json& a = Get(j, "a");
    if (!f.is_number_integer()) return "a line needs its frame f";
    if (!IsFrame(f)) return fmt::format("a frame must be from 0 to {}", InputRecorder::kMaxFrames);
    const long long frame = f.get<long long>();
    // Load and dt lines are settled before the pointer checks because they carry no coordinates. A
    // dt line has no action either, so a is null there and compares unequal.
    if (a == "load") {
        pOut.loads.push_back(frame);
        return {};
    }
    if (j.contains("dt")) {
        const Json& dt = Get(j, "dt");
        if (!dt.is_number() || !(dt.get<double>() > 0) || dt.get<double>() > 1)
            return "a frame time must be in (0, 1] s";
        // If a frame has two dt lines, the later one wins.
        pOut.frameTimes[frame] = dt.get<float>();
        return {};
    }
    if (!a.is_string() || !Get(j, "x").is_number() || !Get(j, "y").is_number())
        return "an event needs f, a, x and y";
    const float x = Get(j, "x").get<float>(), y = Get(j, "y").get<float>();
    // A number such as 1e300 is valid JSON but does not fit a float, so it has to be caught after
    // the conversion.
    if (!std::isfinite(x) || !std::isfinite(y)) return "an event's x and y must be finite";
    bool known = false;
    const Input::Action action = ActionNamed(a.get<std::string>(), known);
    if (!known) return fmt::format("unknown action '{}'", a.get<std::string>());
    pOut.events.push_back({frame, action, {x, y}});
    return {};
}

// Empty, or why the recording's lines reach past its end.
std::string PastTheEnd(const InputRecorder::Recording& pRec) {
    // The end frame itself still counts: with an end of 300, an event at 300 passes and one at 301
    // does not.
    auto late = [&](long long f) { return f > pRec.endFrame; };
    for (const auto& e : pRec.events)
        if (late(e.frame))
            return fmt::format("an event at frame {} is past the end {}", e.frame, pRec.endFrame);
    for (long long f : pRec.loads)
        if (late(f)) return fmt::format("a load at frame {} is past the end {}", f, pRec.endFrame);
    return {};
}

} // namespace

float InputRecorder::FrameTime(const Recording& pRecording, long long pFrame) {
    auto it = pRecording.frameTimes.find(pFrame);
    return it == pRecording.frameTimes.end() ? kSimulatedFrame : it->second;
}

bool InputRecorder::Open(const std::string& pPath, uint32_t pSeed, std::string& pError) {
    mPath = pPath;
    mFailed = false;
    // An existing file at this path is emptied. When opening fails the stream stays closed, which
    // turns later Line and CaptureFrame calls into no-ops.
    mOut.open(pPath, std::ios::trunc);
    if (!mOut) {
        pError = fmt::format("cannot write the recording '{}': {}", pPath, std::strerror(errno));
        return false;
    }
    const PlayerData* data = PlayerData::Instance();
    Json records = {{"PlayerData", RecordOf(*data)}, {"Settings", RecordOf(*Settings::Instance())}};
    auto preferences = ParseJson(Preferences::Snapshot());
    Line({{"version", Application::buildGUID()},
          {"seed", pSeed},
          {"level", data->CurrentLevel},
          {"records", records},
          {"preferences", preferences.value_or(Json::object())}});
    return true;
}

void InputRecorder::Line(const Json& pLine) {
    if (!mOut.is_open()) return;
    mOut << pLine.dump() << '\n';
    // A failed stream stays failed, so mFailed limits the message to the first lost line.
    if (mOut || mFailed) return;
    mFailed = true;
    std::fprintf(stderr, "kickline: cannot write the recording '%s': %s\n", mPath.c_str(),
                 std::strerror(errno));
}

void InputRecorder::Write(long long pFrame, const char* pAction, Vector3 pPos) {
    Line({{"f", pFrame}, {"a", pAction}, {"x", pPos.x}, {"y", pPos.y}});
}

void InputRecorder::CaptureFrame(long long pFrame) {
    if (!mOut.is_open()) return;
    // Frames of the simulated length write no dt line and FrameTime fills them in. A frame of 0.05
    // s gets one.
    if (std::abs(Time::unscaledDeltaTime - kSimulatedFrame) > 1e-6f)
        Line({{"f", pFrame}, {"dt", Time::unscaledDeltaTime}});
    const Vector3 pos = Input::mousePosition();
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    // Down is written before up, so a press and release within one frame replays in that order.
    if (down) Write(pFrame, "down", pos);
    // mHeld and mLast still describe the previous frame here. A move needs the button held since
    // then and a changed position; on a down or up frame that event already carries the position.
    if (!down && !up && mHeld && (pos.x != mLast.x || pos.y != mLast.y)) Write(pFrame, "move", pos);
    if (up) Write(pFrame, "up", pos);
    mHeld = Input::GetMouseButton(0);
    mLast = pos;
}

void InputRecorder::NoteLoad(long long pFrame) {
    Line({{"f", pFrame}, {"a", "load"}});
}

bool InputRecorder::Close(long long pEndFrame, const std::string& pHash) {
    // With no file open there is nothing to finish, so a second Close writes no second end line
    // and repeats the earlier verdict.
    if (!mOut.is_open()) return !mFailed;
    Line({{"end", pEndFrame}, {"hash", pHash}});
    mOut.close();
    // Closing flushes the buffered lines, so a full disk may first show here, after each Line call
    // seemed to succeed.
    if (mOut.fail() && !mFailed) {
        mFailed = true;
        std::fprintf(stderr, "kickline: cannot write the recording '%s': %s\n", mPath.c_str(),
                     std::strerror(errno));
    }
    return !mFailed;
}

// pOut must be a fresh Recording: events and loads are appended, and an endFrame already set would
// stop the reading after the first parsed line.
bool InputRecorder::Load(const std::string& pPath, Recording& pOut, std::string& pError) {
    std::ifstream in(pPath);
    if (!in) {
        pError = fmt::format("cannot read the recording '{}'", pPath);
        return false;
    }
    std::string line;
    long long number = 0;
    auto fail = [&](const std::string& why) {
        pError = fmt::format("{}:{}: {}", pPath, number, why);
        return false;
    };
    while (std::getline(in, line)) {
        // Blank lines are counted too, so the number in an error message matches the file.
        if (++number > kMaxLines) return fail("more lines than a day of frames gives");
        if (line.empty()) continue;
        auto j = ParseJson(line);
        if (!j || !j->is_object()) return fail("not a JSON object");
        const std::string why = number == 1 ? ReadHeader(*j, pOut) : ReadLine(*j, pOut);
        if (!why.empty()) return fail(why);
        // Whatever follows the end line is not read.
        if (pOut.endFrame >= 0) break;
    }
    if (number == 0) return fail("empty");
    if (pOut.endFrame < 0) return fail("no end line: the recording was cut short");
    const std::string late = PastTheEnd(pOut);
    // fail returns false, so the result is true just when nothing lies past the end.
    return late.empty() || fail(late);
}

void InputRecorder::Schedule(const Recording& pRecording) {
    for (const Input::ScriptedEvent& e : pRecording.events)
        Input::Script(e.frame, e.action, e.position);
    if (!pRecording.loads.empty()) ReplayLoads::Create(pRecording.loads);
}

void InputRecorder::Restore(const Recording& pRecording) {
    // Emptied first, so no preference of the folder survives that the recording did not have.
    Preferences::DeleteAll();
    for (auto it = pRecording.preferences.begin(); it != pRecording.preferences.end(); ++it) {
        // Integers and strings are restored; a value of another type is skipped.
        if (it->is_number_integer()) Preferences::SetInt(it.key(), ClampedInt(*it));
        if (it->is_string()) Preferences::SetString(it.key(), it->get<std::string>());
    }
    Preferences::Save();
    for (auto it = pRecording.records.begin(); it != pRecording.records.end(); ++it)
        SaveFile::SaveJson(it.key(), it.value());
    // Dropped after the saves, so the next use does not keep values held from before the restore.
    PlayerData::Unload();
    Settings::Unload();
}
