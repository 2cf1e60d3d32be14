#pragma once
// A small disk for tests of what happens when it fills: a tmpfs of the given
// size mounted on a fresh folder (root only; where mounting is not allowed,
// Mounted() is false and the test skips), unmounted and removed afterwards.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace apptest {

class SmallDisk {
public:
    SmallDisk(const std::string& name, std::size_t kib)
        : path(std::filesystem::temp_directory_path() / ("dragonbow-disk-" + std::to_string(::getpid()) + "-" + name)) {
        std::filesystem::create_directories(path);
        const std::string options = "size=" + std::to_string(kib) + "k,mode=0700";
        mounted = ::mount("tmpfs", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
        if (!mounted) why = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted) ::umount2(path.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted; }
    const std::string& WhyNot() const { return why; }
    const std::filesystem::path& Path() const { return path; }

    // Fills what is left of the disk with the file `name`.
    void Fill(const std::string& name) const {
        std::ofstream out(path / name, std::ios::binary);
        const std::string block(4096, 'f');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) out.flush();
    }
    std::uintmax_t Free() const { return std::filesystem::space(path).available; }

private:
    std::filesystem::path path;
    bool mounted = false;
    std::string why;
};

}  // namespace apptest
