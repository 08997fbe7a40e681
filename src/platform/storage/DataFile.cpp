/*
 * Keeps JSON documents as whole files. Write fills a temporary file beside the target, syncs it
 * and renames it over the old one, while Read tells absent, damaged and unreadable files apart so
 * that callers know whether they may write. Between HoldWrites and ReleaseWrites, documents go
 * into one mutex-guarded map instead of to disk, and Read looks there first.
 */
#include "platform/storage/internal/DataFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/core/Debug.h"
#include "platform/core/WebPage.h"

namespace {

std::string AsideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string target = path + ".corrupt-" + stamp;
    std::error_code ec;
    // A rename replaces an existing target, so a second file set aside within the same second gets
    // the suffix -1, then -2, and the earlier one survives.
    for (int i = 1; std::filesystem::exists(target, ec); ++i)
        target = path + ".corrupt-" + stamp + "-" + std::to_string(i);
    return target;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // A write may take fewer bytes than asked: if it takes 4 of 10, the next round starts at
        // offset 4 with 6 left. A signal that interrupts it before any byte went out just means
        // another try.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename is only durable once the folder holding it is on disk.
// After a file of the folder was replaced, moved or copied: the folder's entry is made durable
// too (in the browser, the folder goes to the page's storage).
void SyncFolderOf(const std::string& path) {
    WebPage::PersistFiles();
    std::string folder = std::filesystem::path(path).parent_path().string();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file is already in place by now, so a folder that cannot be opened does not turn the
    // write into a failure.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

struct HeldWrites {
    std::mutex mutex;
    bool on = false;
    std::map<std::string, Json> docs; // by path, the last write of each
};

HeldWrites& Held() {
    static HeldWrites held;
    return held;
}

} // namespace

void DataFile::HoldWrites() {
    std::lock_guard lock(Held().mutex);
    Held().on = true;
}

bool DataFile::WritesHeld() {
    std::lock_guard lock(Held().mutex);
    return Held().on;
}

void DataFile::ReleaseWrites(bool pKeep) {
    std::map<std::string, Json> docs;
    {
        // The map is emptied and the hold lifted before anything is written: Write takes this same
        // non-recursive mutex, and with the hold still on it would put the documents straight back
        // into the map.
        std::lock_guard lock(Held().mutex);
        docs = std::move(Held().docs);
        Held().docs.clear();
        Held().on = false;
    }
    if (!pKeep) return;
    for (const auto& [path, doc] : docs)
        Write(path, doc);
}

std::optional<Json> DataFile::Read(const std::string& path, State* state) {
    auto set = [&](State s) {
        if (state) *state = s;
    };
    {
        std::lock_guard lock(Held().mutex);
        auto it = Held().docs.find(path);
        if (it != Held().docs.end()) {
            set(State::Read);
            return it->second;
        }
    }
    std::error_code ec;
    // Absent needs a sure answer. When the check itself fails, reading goes on, so that a file out
    // of reach is not taken for a first launch.
    if (!std::filesystem::exists(path, ec) && !ec) {
        set(State::Absent);
        return std::nullopt;
    }
    std::string error;
    auto text = ReadWholeFile(path, &error);
    if (!text) {
        Debug::LogWarning("'{}' {}; playing from defaults and leaving it untouched", path, error);
        set(State::Unreadable);
        return std::nullopt;
    }
    auto doc = ParseJson(*text, &error);
    if (doc && doc->is_object()) {
        set(State::Read);
        return doc;
    }
    MoveAside(path, doc ? "not a JSON object" : error);
    set(State::Damaged);
    return std::nullopt;
}

std::string DataFile::MoveAside(const std::string& path, const std::string& why) {
    std::string target = AsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
        Debug::LogError("Cannot move the damaged file '{}' aside: {}", path, ec.message());
        return {};
    }
    SyncFolderOf(path);
    Debug::LogWarning("'{}' could not be read ({}); kept as '{}', starting from defaults", path, why, target);
    return target;
}

std::string DataFile::CopyAside(const std::string& path, const std::string& why) {
    std::string target = AsideName(path);
    std::error_code ec;
    std::filesystem::copy_file(path, target, ec);
    if (ec) {
        Debug::LogError("Cannot keep a copy of the damaged file '{}': {}", path, ec.message());
        return {};
    }
    SyncFolderOf(path);
    Debug::LogWarning("'{}' is partly damaged ({}); kept a copy as '{}'", path, why, target);
    return target;
}

bool DataFile::Write(const std::string& path, const Json& doc) {
    {
        std::lock_guard lock(Held().mutex);
        if (Held().on) {
            // A later write to the same path replaces the earlier one. True here means the
            // document is held, not that it is on disk.
            Held().docs[path] = doc;
            return true;
        }
    }
    std::string tmp = path + ".tmp";
    std::string text = doc.dump(2);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("Cannot write '{}': {}", tmp, std::strerror(errno));
        return false;
    }
    int err = 0;
    // The sync comes before the rename, or a power loss could leave the final name on incomplete
    // content. `err` keeps the first failure; once it is set the rename is skipped and the old
    // file stays.
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) err = errno ? errno : EIO;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && std::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
    if (err) {
        Debug::LogError("Cannot write '{}': {}", path, std::strerror(err));
        std::remove(tmp.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}
