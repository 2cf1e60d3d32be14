/*
 * Finds and creates the application's data folder, and reads and writes whole text files. A write
 * goes to a temporary file beside the target and is renamed over it, so a reader sees the old text
 * or the new, not a half. The process id in the temporary name lets RemoveStaleTemporaryFiles tell
 * leftovers of dead processes from writes in progress. Read, write and folder failures come back
 * as nullopt or false, with errno's text taken before another system call can replace it.
 */
#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <csignal>
#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

std::filesystem::path HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may take just part of the data, so the loop runs until nothing is left; an
        // interrupting signal (EINTR) means a retry, not a failure.
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename is only durable once the folder's entry list is on disk.
void SyncFolder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A folder that cannot be made is asked for again by each writer (the store,
// save.txt); the same failure of the same folder is logged once per process.
bool FailOnce(const std::filesystem::path& dir, const std::string& message) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    bool first = false;
    {
        std::lock_guard lock(mutex);
        // insert reports whether the key is new; folder and message together form it, so a
        // different failure of the same folder is still logged.
        first = reported.insert(dir.string() + "\n" + message).second;
    }
    if (first) Log::Error(message);
    return false;
}

}  // namespace

std::filesystem::path DataFolder::Resolve(const std::filesystem::path& overrideDir) {
    if (!overrideDir.empty()) return overrideDir;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as it would tie the data to the current folder.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / kAppName;
    const std::filesystem::path home = HomeDirectory();
    if (home.empty()) {
        Log::Error("DataFolder: no home directory is known; using ./" + std::string(kAppName));
        return std::filesystem::path(kAppName);
    }
    return home / ".local" / "share" / kAppName;
}

bool DataFolder::Ensure(const std::filesystem::path& dir) {
    ENGINE_FAIL_COND_V_MSG(dir.empty(), false, "DataFolder: no folder given");
    // Walk down from the root so every folder created here gets 0700,
    // not the umask's default that create_directories would give.
    std::filesystem::path current;
    // For /home/u/x this visits /, /home, /home/u and /home/u/x; folders that already exist keep
    // their mode.
    for (const auto& part : dir.lexically_normal()) {
        if (part.empty()) continue;  // the trailing separator's empty part
        current /= part;
        struct stat st {};
        if (::stat(current.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return FailOnce(dir, "DataFolder: '" + current.string() + "' exists and is not a folder");
            continue;
        }
        // mkdir overwrites errno, and the message for a dead link needs the reason stat gave.
        const int statError = errno;
        // The umask can take bits away from mkdir's mode, so the chmod further down sets exactly
        // 0700.
        if (::mkdir(current.c_str(), 0700) != 0) {
            if (errno != EEXIST)
                return FailOnce(dir, "DataFolder: cannot create '" + current.string() + "': " + ErrnoText());
            // Something is there that stat cannot follow: a symbolic link that
            // leads nowhere or in a loop. Said once here, not by every writer.
            if (::stat(current.c_str(), &st) != 0) {
                errno = statError;
                return FailOnce(dir, "DataFolder: '" + current.string() +
                                         "' is a symbolic link that leads to no folder: " + ErrnoText());
            }
            if (!S_ISDIR(st.st_mode))
                return FailOnce(dir, "DataFolder: '" + current.string() + "' exists and is not a folder");
            continue;  // made by someone else meanwhile
        }
        ::chmod(current.c_str(), 0700);
    }
    return true;
}

namespace {
// "<anything>.tmp-<pid>-<n>": the pid, or 0 when the name is not of that form.
pid_t TemporaryFileOwner(const std::string& name) {
    // save.txt.tmp-1234-0 yields 1234; a name that starts with the mark or lacks either number
    // yields 0.
    const std::size_t mark = name.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0) return 0;
    const std::string rest = name.substr(mark + 5);
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size()) return 0;
    const std::string pid = rest.substr(0, dash), n = rest.substr(dash + 1);
    // Eighteen digits fit a long long, so stoll can't throw.
    auto digits = [](const std::string& t) { return t.size() <= 18 && t.find_first_not_of("0123456789") == std::string::npos; };
    if (!digits(pid) || !digits(n)) return 0;
    const long long value = std::stoll(pid);
    // A pid of 0, or one too large for pid_t, is treated as no owner; passed to kill, 0 would mean
    // the caller's whole process group.
    return value > 0 && value <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(value) : 0;
}

// Signal 0 sends nothing and just checks; EPERM means the process exists but may not be signalled
// by us.
bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }
}  // namespace

int DataFolder::RemoveStaleTemporaryFiles(const std::filesystem::path& dir) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::error_code fileEc;
        if (!entry.is_regular_file(fileEc)) continue;
        // If another process has since been given the same pid, the file stays too: a leftover is
        // kept rather than a live write deleted.
        const pid_t owner = TemporaryFileOwner(entry.path().filename().string());
        // Our own, and a live process's, may be a write in progress.
        if (owner == 0 || owner == ::getpid() || ProcessRuns(owner)) continue;
        if (std::filesystem::remove(entry.path(), fileEc)) ++removed;
    }
    if (removed > 0) {
        Log::Info("DataFolder: removed " + std::to_string(removed) + " temporary file(s) left by an interrupted write");
    }
    return removed;
}

bool DataFolder::WriteTextFile(const std::filesystem::path& file, const std::string& text) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path dir = file.parent_path();
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

    // O_EXCL refuses a name that already exists, and staying in the target's folder keeps the
    // rename within one file system.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("DataFolder: cannot write '" + file.string() + "': " + ErrnoText());
        return false;
    }
    std::string failure;
    if (!WriteAll(fd, text)) failure = "write failed: " + ErrnoText();
    // The data has to be on disk before the rename; otherwise a crash could leave the new name on
    // an empty or partial file. The first failure is kept and skips the later steps, but close
    // runs regardless so that fd is released.
    if (failure.empty() && ::fsync(fd) != 0) failure = "fsync failed: " + ErrnoText();
    if (::close(fd) != 0 && failure.empty()) failure = "close failed: " + ErrnoText();
    if (failure.empty() && ::rename(temp.c_str(), file.c_str()) != 0) failure = "rename failed: " + ErrnoText();
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        Log::Error("DataFolder: cannot write '" + file.string() + "': " + failure);
        return false;
    }
    SyncFolder(dir);
    return true;
}

std::optional<std::string> DataFolder::ReadTextFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is an ordinary case, told to the caller by nullopt without a log line; an
        // empty file gives an empty string instead.
        if (errno != ENOENT) Log::Error("DataFolder: cannot read '" + file.string() + "': " + ErrnoText());
        return std::nullopt;
    }
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("DataFolder: cannot read '" + file.string() + "': " + ErrnoText());
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

}  // namespace engine
