/*
 * Writes analytics events to a file, one JSON object per line. Open hooks a sink into
 * ZelvoAnalytics that formats and writes each event, and Close unhooks it.
 */
#include "bot/AnalyticsLog.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/core/Json.h"
#include "platform/core/Time.h"
#include "publisher/ZelvoAnalytics.h"

namespace {

struct Log {
    std::ofstream out;
    std::string path;
    bool failed = false;

    // The first write that does not reach the file is said on stderr; later ones add nothing.
    void Check() {
        if (out || failed) return;
        failed = true;
        std::fprintf(stderr, "kickline: cannot write the analytics log '%s': %s\n", path.c_str(),
                     std::strerror(errno));
    }
};

std::shared_ptr<Log> gLog;

} // namespace

bool AnalyticsLog::Open(const std::string& pPath, std::string& pError) {
    auto log = std::make_shared<Log>();
    log->path = pPath;
    log->out.open(pPath, std::ios::trunc);
    // On failure the sink and gLog are still untouched, so a log opened earlier carries on.
    if (!log->out) {
        pError = fmt::format("cannot write the analytics log '{}': {}", pPath, std::strerror(errno));
        return false;
    }
    gLog = log;
    // The sink holds its own share of the log, so the stream lives as long as the sink does.
    ZelvoAnalytics::EventSink = [log](const std::string& pName,
                                      const ZelvoAnalytics::Attributes& pAttributes) {
        Json attributes = Json::object();
        for (const auto& [k, v] : pAttributes)
            attributes[k] = v;
        log->out << Json{{"name", pName}, {"attributes", attributes}, {"time", Time::time}}.dump() << '\n';
        // Flushed before Check, as a buffered write shows its failure only once it is pushed out.
        log->out.flush();
        log->Check();
    };
    return true;
}

void AnalyticsLog::Close() {
    ZelvoAnalytics::EventSink = nullptr;
    gLog.reset();
}
