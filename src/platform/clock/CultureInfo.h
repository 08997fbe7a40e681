#pragma once
#include <optional>
#include <string>

#include "platform/clock/DateTime.h"
#include "platform/core/SystemLanguage.h"

// The device's culture for dates: the general date-and-time text ("G") and its parsing. The
// culture follows the system language unless a test pins one by name.
class CultureInfo {
public:
    static CultureInfo CurrentCulture();
    // A known culture by name ("en-US", "zh-CN", "ja-JP", "de-DE", "fr-FR", "en-GB", "" for the
    // invariant culture); the invariant culture for any other name.
    static CultureInfo Get(const std::string& name);
    static CultureInfo ForLanguage(SystemLanguage language);
    static void SetCurrent(const std::string& name); // tests
    static void ResetCurrent();

    const std::string& Name() const { return mName; }
    const std::string& GeneralPattern() const { return mPattern; }
    std::string FormatGeneral(const DateTime& t) const { return t.Format(mPattern); }
    // None when the text is not this culture's general form of a real date and time.
    std::optional<DateTime> ParseGeneral(const std::string& text) const;

private:
    CultureInfo(std::string name, std::string pattern)
        : mName(std::move(name)), mPattern(std::move(pattern)) {}
    std::string mName;
    std::string mPattern;
};
