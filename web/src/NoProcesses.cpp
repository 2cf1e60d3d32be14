// A page cannot start programs. The one caller, the URL opener's hand-off to
// a desktop browser, is switched off in the page (it records the URLs only,
// as in every test run); should it be called anyway, it fails as a missing
// program does, and the opener logs that it could not start the browser.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
