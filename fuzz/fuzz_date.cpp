// Stored dates: the first line is a pattern for the exact parser, the rest a date text read by
// both the exact parser and every culture's general one.
#include <string>
#include <string_view>

#include "platform/clock/CultureInfo.h"
#include "platform/clock/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t cut = input.find('\n');
    std::string_view pattern = cut == std::string_view::npos ? "yyyy-MM-dd HH:mm:ss" : input.substr(0, cut);
    std::string_view text = cut == std::string_view::npos ? input : input.substr(cut + 1);
    if (auto t = DateTime::ParseExact(text, pattern)) t->Format(std::string(pattern));
    for (const char* culture : {"en-US", "zh-CN", "ja-JP", "de-DE", "fr-FR", ""})
        CultureInfo::Get(culture).ParseGeneral(std::string(text));
    return 0;
}
