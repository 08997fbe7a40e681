#include "platform/storage/DataFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Debug.h"

std::optional<Json> DataFile::Read(const std::string& path, bool* damaged) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    auto doc = in ? ParseJson(ss.str(), &error) : std::nullopt;
    if (doc && doc->is_object()) return doc;
    MoveAside(path, doc ? "not a JSON object" : "not valid JSON");
    if (damaged) *damaged = true;
    return std::nullopt;
}

std::string DataFile::MoveAside(const std::string& path, const std::string& why) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string target = path + ".corrupt-" + stamp;
    std::error_code ec;
    for (int i = 1; std::filesystem::exists(target, ec); ++i)
        target = path + ".corrupt-" + stamp + "-" + std::to_string(i);
    std::filesystem::rename(path, target, ec);
    if (ec) {
        Debug::LogError("Cannot move the damaged file '{}' aside: {}", path, ec.message());
        return {};
    }
    Debug::LogWarning("'{}' could not be read ({}); kept as '{}', starting from defaults", path, why, target);
    return target;
}

bool DataFile::Write(const std::string& path, const Json& doc) {
    std::string tmp = path + ".tmp";
    std::string text = doc.dump(2);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        Debug::LogError("Cannot write '{}'", tmp);
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    bool ok = done == text.size() && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        Debug::LogError("Cannot write '{}'", path);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}
