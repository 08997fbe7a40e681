#include "app/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>

namespace {

// A count: digits only, all of the text, and within int's range.
bool ParseCount(const std::string& text, int& out) {
    if (text.empty()) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return false;
    out = value;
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
            if (!ParseCount(v, c.frames)) {
                error = fmt::format("--frames needs a whole number from 0 to {}, not '{}'",
                                    std::numeric_limits<int>::max(), v);
                return std::nullopt;
            }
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
    return c;
}

const char* CommandLine::Usage() {
    return "usage: kickline [--headless] [--frames N] [--data-dir DIR] [--scene NAME]\n"
           "                [--screenshot PATH] [--log-level LEVEL] [--log-file PATH]\n";
}
