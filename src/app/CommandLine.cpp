/*
 * Turns the program's arguments into a CommandLine, or into one error text. Three tables map flag
 * names to setters or fields, and TakeFlag() looks each argument up in them, taking the next
 * argument as the value where one is needed. --log-level is the one flag handled outside the
 * tables. Once all arguments are read, Conflict() checks the combination, so the order of flags
 * does not matter to it. Parsing stops at the first problem.
 */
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
    // strtoll would skip leading spaces and accept a plus sign; this check refuses " 5" and "+5".
    if (pText.empty() || !(std::isdigit(static_cast<unsigned char>(pText[0])) || pText[0] == '-'))
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    long long n = std::strtoll(pText.c_str(), &end, 10);
    // The end test refuses "12x", and also a lone "-", where nothing is converted. pOut is left
    // untouched on failure.
    if (errno == ERANGE || *end != '\0' || n < pMin || n > pMax) return false;
    pOut = n;
    return true;
}

// Flags without a value.
struct SwitchFlag {
    const char* name;
    // A plain function pointer, which a lambda without captures converts to, so one flag can set
    // several fields, as --autoplay-human does.
    void (*set)(CommandLine&);
};
constexpr SwitchFlag kSwitches[] = {
    {"--headless", [](CommandLine& c) { c.headless = true; }},
    {"--help", [](CommandLine& c) { c.help = true; }},
    {"-h", [](CommandLine& c) { c.help = true; }},
    {"--autoplay", [](CommandLine& c) { c.autoplay = true; }},
    {"--autoplay-human", [](CommandLine& c) { c.autoplay = c.autoplayHuman = true; }},
    {"--steady-clock", [](CommandLine& c) { c.steadyClock = true; }},
};

// Flags taking a whole number in [min, max].
struct NumberFlag {
    const char* name;
    long long min;
    long long max;
    // Called only with a number already in range. Several setters narrow it to int, so their max
    // must fit in one.
    void (*set)(CommandLine&, long long);
};
constexpr NumberFlag kNumbers[] = {
    {"--frames", 0, std::numeric_limits<int>::max(), [](CommandLine& c, long long n) { c.frames = int(n); }},
    {"--seeds", 1, 1000000, [](CommandLine& c, long long n) { c.seeds = int(n); }},
    {"--level", 1, kMaxLevelFlag, [](CommandLine& c, long long n) { c.level = int(n); }},
    {"--autoplay-levels", 1, kMaxLevelFlag, [](CommandLine& c, long long n) { c.autoplayLevels = int(n); }},
    {"--seed", 0, 4294967295LL, [](CommandLine& c, long long n) { c.seed = n; }},
};

// Flags taking a text (a path or a name).
struct TextFlag {
    const char* name;
    std::string CommandLine::*field;
};
constexpr TextFlag kTexts[] = {
    {"--analytics-log", &CommandLine::analyticsLog},
    {"--record", &CommandLine::record},
    {"--replay", &CommandLine::replay},
    {"--data-dir", &CommandLine::dataDir},
    {"--scene", &CommandLine::scene},
    {"--screenshot", &CommandLine::screenshot},
    {"--log-file", &CommandLine::logFile},
};

// Names must match in full, so "--level=3" is not found; the value has to be a separate argument.
template <typename Flag, size_t N> const Flag* Find(const Flag (&pTable)[N], const std::string& pName) {
    for (const Flag& f : pTable)
        if (pName == f.name) return &f;
    return nullptr;
}

// Takes args[i] (and its value, moving i past it) into c; false with the reason in error.
bool TakeFlag(const std::vector<std::string>& args, size_t& i, CommandLine& c, std::string& error) {
    const std::string& a = args[i];
    if (const SwitchFlag* f = Find(kSwitches, a)) {
        f->set(c);
        return true;
    }
    const NumberFlag* number = Find(kNumbers, a);
    const TextFlag* text = Find(kTexts, a);
    if (!number && !text && a != "--log-level") {
        error = "unknown argument '" + a + "'";
        return false;
    }
    if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
    }
    // The next argument is taken as it is, even if it looks like a flag: "--record --replay"
    // records to a file named "--replay".
    const std::string& v = args[++i];
    if (text) {
        c.*text->field = v;
        return true;
    }
    // With neither table matching, the flag can only be --log-level, as other names were turned
    // away above.
    if (!number) {
        if (Debug::ParseLevel(v, c.logLevel)) return true;
        error = "--log-level takes debug, info, warning, error or none";
        return false;
    }
    long long n = 0;
    if (ParseNumber(v, number->min, number->max, n)) {
        number->set(c, n);
        return true;
    }
    error = fmt::format("{} needs a whole number from {} to {}, not '{}'", a, number->min, number->max, v);
    return false;
}

// The reason flags that were each fine do not go together, or empty.
std::string Conflict(const CommandLine& c) {
    if (!c.record.empty() && !c.replay.empty()) return "--record and --replay do not go together";
    if (c.seeds > 0 && !c.autoplayHuman) return "--seeds goes with --autoplay-human";
    if (!c.screenshot.empty() && (c.headless || !c.replay.empty()))
        return "--screenshot needs a window: a headless run (and a replay) draws nothing";
    // --autoplay-human is covered too, since it also sets autoplay. Zero is a valid seed, so an
    // unset seed has to be negative to pass here.
    if (!c.replay.empty() && (c.autoplay || c.level >= 1 || c.seed >= 0))
        return "--replay takes its level and seed from the recording and plays no bot";
    return {};
}
} // namespace

// args must not include the program's name, which would be an unknown argument. A repeated flag
// overwrites the earlier value, and error is empty on success.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine c;
    for (size_t i = 0; i < args.size(); ++i)
        if (!TakeFlag(args, i, c, error)) return std::nullopt;
    error = Conflict(c);
    if (!error.empty()) return std::nullopt;
    return c;
}

// Written by hand, so a flag added to a table has to be added here as well.
const char* CommandLine::Usage() {
    return "usage: kickline [--headless] [--frames N] [--data-dir DIR] [--scene NAME]\n"
           "                [--screenshot PATH [--steady-clock]] [--log-level LEVEL] [--log-file PATH]\n"
           "                [--level N] [--autoplay] [--autoplay-levels N] [--seed N]\n"
           "                [--autoplay-human [--seeds N]]\n"
           "                [--analytics-log PATH] [--record PATH | --replay PATH]\n";
}
