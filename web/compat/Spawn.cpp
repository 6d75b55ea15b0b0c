// A browser starts no processes: the web host opens addresses through the page instead, and
// anything that still tries to spawn one is told the system does not support it.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
