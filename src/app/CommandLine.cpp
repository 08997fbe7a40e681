#include "app/CommandLine.h"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {
constexpr long long kMaxLevelFlag = 1000000;

// A whole number in [pMin, pMax], or false.
bool ParseNumber(const std::string& pText, long long pMin, long long pMax, long long& pOut) {
    if (pText.empty() || !(std::isdigit(static_cast<unsigned char>(pText[0])) || pText[0] == '-'))
        return false;
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(pText.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0' || n < pMin || n > pMax) return false;
    pOut = n;
    return true;
}
} // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine c;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            long long n = 0;
            if (!ParseNumber(v, 0, std::numeric_limits<int>::max(), n)) {
                error = fmt::format("--frames needs a whole number from 0 to {}, not '{}'",
                                    std::numeric_limits<int>::max(), v);
                return std::nullopt;
            }
            c.frames = static_cast<int>(n);
        } else if (a == "--seeds") {
            if (!value(v)) return std::nullopt;
            long long n = 0;
            if (!ParseNumber(v, 1, 1000000, n)) {
                error = "--seeds needs a positive number, not '" + v + "'";
                return std::nullopt;
            }
            c.seeds = static_cast<int>(n);
        } else if (a == "--level" || a == "--autoplay-levels" || a == "--seed") {
            if (!value(v)) return std::nullopt;
            long long n = 0;
            const long long min = a == "--seed" ? 0 : 1;
            const long long max = a == "--seed" ? 4294967295LL : kMaxLevelFlag;
            if (!ParseNumber(v, min, max, n)) {
                error = fmt::format("{} needs a whole number from {} to {}, not '{}'", a, min, max, v);
                return std::nullopt;
            }
            if (a == "--level") c.level = static_cast<int>(n);
            if (a == "--autoplay-levels") c.autoplayLevels = static_cast<int>(n);
            if (a == "--seed") c.seed = n;
        } else if (a == "--steady-clock") {
            c.steadyClock = true;
        } else if (a == "--autoplay") {
            c.autoplay = true;
        } else if (a == "--autoplay-human") {
            c.autoplay = true;
            c.autoplayHuman = true;
        } else if (a == "--analytics-log") {
            if (!value(c.analyticsLog)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(c.record)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(c.replay)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(c.dataDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(c.scene)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(c.screenshot)) return std::nullopt;
        } else if (a == "--log-file") {
            if (!value(c.logFile)) return std::nullopt;
        } else if (a == "--log-level") {
            if (!value(v)) return std::nullopt;
            if (!Debug::ParseLevel(v, c.logLevel)) {
                error = "--log-level takes debug, info, warning, error or none";
                return std::nullopt;
            }
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    if (!c.record.empty() && !c.replay.empty()) {
        error = "--record and --replay do not go together";
        return std::nullopt;
    }
    if (c.seeds > 0 && !c.autoplayHuman) {
        error = "--seeds goes with --autoplay-human";
        return std::nullopt;
    }
    if (!c.screenshot.empty() && (c.headless || !c.replay.empty())) {
        error = "--screenshot needs a window: a headless run (and a replay) draws nothing";
        return std::nullopt;
    }
    if (!c.replay.empty() && (c.autoplay || c.level >= 1 || c.seed >= 0)) {
        error = "--replay takes its level and seed from the recording and plays no bot";
        return std::nullopt;
    }
    return c;
}

const char* CommandLine::Usage() {
    return "usage: kickline [--headless] [--frames N] [--data-dir DIR] [--scene NAME]\n"
           "                [--screenshot PATH [--steady-clock]] [--log-level LEVEL] [--log-file PATH]\n"
           "                [--level N] [--autoplay] [--autoplay-levels N] [--seed N]\n"
           "                [--autoplay-human [--seeds N]]\n"
           "                [--analytics-log PATH] [--record PATH | --replay PATH]\n";
}
