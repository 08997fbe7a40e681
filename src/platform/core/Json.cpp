/*
 * Loads files and turns their text into JSON values, reporting failure as an empty result with an
 * optional reason in `error`, which may be null. A cached read checks the file's size and write
 * time, then falls through to a plain read, which loads the whole text, checks its nesting and
 * parses it.
 */
#include "platform/core/Json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

namespace {

// The deepest nesting of brackets outside strings. Counted before parsing so no parser, writer
// or destructor ever meets a value deeper than the limit.
int NestingDepth(const std::string& text) {
    // `{"a":[1]}` gives 2, while `["[["]` gives 1 because brackets inside strings are skipped.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // An escape covers one character: `\"` stays in the string, but in `\\"` the quote
            // ends it.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::string SystemReason(int err) {
    return std::strerror(err);
}

} // namespace

std::optional<Json> ParseJson(const std::string& text, std::string* error) {
    if (NestingDepth(text) > kMaxJsonDepth) {
        if (error) *error = "not valid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    // The last argument turns exceptions off; a syntax error comes back as a discarded value
    // instead.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    return j;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open file: " + SystemReason(errno);
        return std::nullopt;
    }
    struct stat st {};
    // The size is just a first guess. Pipes, devices and a failed fstat start from 0 and grow in
    // the loop.
    size_t size = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) : 0;
    std::string text(size, '\0');
    size_t done = 0;
    // One read normally; more only when the system hands the file over in parts.
    for (;;) {
        // Room is needed even after the expected size is filled, as a read of 0 bytes marks the
        // end. A 100-byte file is read, the buffer grows to 4196, the next read gives 0, and the
        // text is cut back to 100.
        if (done == text.size()) text.resize(text.size() + 4096);
        ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close may overwrite errno.
            int err = errno;
            ::close(fd);
            if (error) *error = "cannot read file: " + SystemReason(err);
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    text.resize(done);
    return text;
}

std::optional<Json> ReadJsonFile(const std::string& path, std::string* error) {
    auto text = ReadWholeFile(path, error);
    if (!text) return std::nullopt;
    return ParseJson(*text, error);
}

namespace {
struct CachedJson {
    bool checkable = false; // size and write time were readable
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    Json json;
};
} // namespace

const Json* ReadJsonFileCached(const std::string& path, std::string* error) {
    static std::map<std::string, CachedJson> cache;
    std::error_code sizeError, timeError;
    // Taken before the read, so a write that lands during or after it shows up as a change on the
    // next call.
    const auto size = std::filesystem::file_size(path, sizeError);
    const auto written = std::filesystem::last_write_time(path, timeError);
    const bool checkable = !sizeError && !timeError;
    auto it = cache.find(path);
    if (checkable && it != cache.end() && it->second.checkable && it->second.size == size &&
        it->second.written == written)
        return &it->second.json;
    auto json = ReadJsonFile(path, error);
    if (!json) {
        // Drops the old value, which also ends any pointer handed out earlier for this path.
        cache.erase(path);
        return nullptr;
    }
    // Map nodes do not move, so caching other files leaves this entry's pointer valid.
    CachedJson& entry = cache[path];
    entry = CachedJson{checkable, size, written, std::move(*json)};
    return &entry.json;
}
