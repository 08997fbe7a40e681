/*
 * Routes analytics events into a local file by installing a sink that writes each one as a JSON
 * line. Open sets the sink and Close removes it.
 */
#include "bot/AnalyticsLog.h"

#include <fmt/format.h>

#include <memory>

#include "platform/core/Json.h"
#include "platform/core/Time.h"
#include "publisher/ZelvoAnalytics.h"

namespace {
std::shared_ptr<std::ofstream> gOut;
}

bool AnalyticsLog::Open(const std::string& pPath, std::string& pError) {
    auto out = std::make_shared<std::ofstream>(pPath, std::ios::trunc);
    if (!*out) {
        pError = fmt::format("cannot write the analytics log '{}'", pPath);
        return false;
    }
    // The sink holds its own reference to the stream, so the file closes only once both are gone.
    // A failed open returns earlier and leaves the current sink in place.
    gOut = out;
    ZelvoAnalytics::EventSink = [out](const std::string& pName,
                                      const ZelvoAnalytics::Attributes& pAttributes) {
        Json attributes = Json::object();
        for (const auto& [k, v] : pAttributes)
            attributes[k] = v;
        *out << Json{{"name", pName}, {"attributes", attributes}, {"time", Time::time}}.dump() << '\n';
        // Flushed per event so that lines already written survive a crash.
        out->flush();
    };
    return true;
}

void AnalyticsLog::Close() {
    ZelvoAnalytics::EventSink = nullptr;
    gOut.reset();
}
