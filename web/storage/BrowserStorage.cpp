/*
 * Reads and writes whole files through POSIX calls and turns integers into little-endian bytes and
 * back, for the stores built on it. A store builds its bytes with the Put functions and Checksum,
 * hands them to ReplaceFile or AppendFile, and later takes ReadFile's result apart with the Get
 * functions. Neither write function asks for the IndexedDB copy, so the caller follows a
 * successful write with RequestPersist. The functions share no state; file failures come back as
 * errno text in `error`.
 */
#include "web/storage/BrowserStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace web {
namespace {
// One write may take fewer bytes than asked, so the loop resumes at `done` until everything is
// out. An interrupted call (EINTR) is simply repeated.
bool WriteAll(int fd, std::string_view bytes, std::string& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Opens (creating, private) with `mode` (O_TRUNC or O_APPEND), writes, syncs, closes.
bool WriteSynced(const std::filesystem::path& file, int mode, std::string_view bytes, std::string& error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | mode | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes, error);
    if (ok && ::fsync(fd) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    ::close(fd);
    return ok;
}
}  // namespace

void BrowserStorage::RequestPersist() {
#ifdef __EMSCRIPTEN__
    // The folder's copy to IndexedDB is JavaScript's and runs on the page's thread.
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.dragonbowPersist) Module.dragonbowPersist();
    });
#endif
}

bool BrowserStorage::ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    std::filesystem::path temporary = file;
    temporary += ".new";
    // O_TRUNC empties a temporary file left by an earlier run, so none of its bytes survive into
    // this one. The rename happens only after a full write and sync.
    bool ok = WriteSynced(temporary, O_TRUNC, bytes, error);
    if (ok && std::rename(temporary.c_str(), file.c_str()) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

bool BrowserStorage::AppendFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    return WriteSynced(file, O_APPEND, bytes, error);
}

std::optional<std::string> BrowserStorage::ReadFile(const std::filesystem::path& file, std::string& error) {
    // Cleared first, because an empty `error` beside nullopt is how callers tell a missing file
    // from an unreadable one.
    error.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) error = std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::uint64_t BrowserStorage::Checksum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // Without the unsigned cast, a byte such as 0xff could sign-extend and flip the upper 56
        // bits of the hash too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

void BrowserStorage::PutU32(std::string& out, std::uint32_t value) {
    // Lowest byte first, whatever the machine's order: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void BrowserStorage::PutU64(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool BrowserStorage::GetU32(std::string_view in, std::size_t& at, std::uint32_t& value) {
    // The size test comes first because the unsigned subtraction would wrap on a shorter input.
    // With 12 bytes, `at` 8 passes and 9 fails, leaving `at` and `value` untouched.
    if (in.size() < 4 || at > in.size() - 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    at += 4;
    return true;
}

bool BrowserStorage::GetU64(std::string_view in, std::size_t& at, std::uint64_t& value) {
    if (in.size() < 8 || at > in.size() - 8) return false;
    value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    at += 8;
    return true;
}

}  // namespace web
