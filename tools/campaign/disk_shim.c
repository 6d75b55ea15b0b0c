// Preloaded into the game by the campaign scripts to see and steer its store's disk traffic:
//   CAMPAIGN_SYNC_LOG=FILE      each sync of the store's files appends "<kind> <size> <salt>"
//                               (kind "wal" or "db"; salt: the log header's two salts in hex),
//                               so that a simulated power cut knows what had reached the disk;
//   CAMPAIGN_KILL_AT_WRITE=N    the process kills itself just before its N-th write to a store
//                               file (the database, its -wal or -journal), in the middle of a
//                               save rather than at a random moment.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

static long write_count;

// "wal", "db" or NULL for a descriptor that is not one of the store's files.
static const char* store_kind(int fd) {
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return NULL;
    path[n] = '\0';
    size_t len = (size_t)n;
    if (len > 11 && strcmp(path + len - 11, ".sqlite-wal") == 0) return "wal";
    if (len > 15 && strcmp(path + len - 15, ".sqlite-journal") == 0) return "journal";
    if (len > 7 && strcmp(path + len - 7, ".sqlite") == 0) return "db";
    return NULL;
}

static void note_write(int fd) {
    static long kill_at = -1;
    if (kill_at == -1) {
        const char* at = getenv("CAMPAIGN_KILL_AT_WRITE");
        kill_at = at ? atol(at) : 0;
    }
    if (kill_at <= 0 || !store_kind(fd)) return;
    if (++write_count >= kill_at) raise(SIGKILL);
}

static void note_sync(int fd) {
    const char* log = getenv("CAMPAIGN_SYNC_LOG");
    if (!log) return;
    const char* kind = store_kind(fd);
    if (!kind) return;
    struct stat st;
    if (fstat(fd, &st) != 0) return;
    unsigned char header[32] = {0};
    if (strcmp(kind, "wal") == 0) syscall(SYS_pread64, fd, header, sizeof header, (off_t)0);
    char line[160];
    int len = snprintf(line, sizeof line, "%s %lld %02x%02x%02x%02x%02x%02x%02x%02x\n", kind, (long long)st.st_size,
                       header[16], header[17], header[18], header[19], header[20], header[21], header[22], header[23]);
    int out = (int)syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (out < 0) return;
    syscall(SYS_write, out, line, (size_t)len);
    syscall(SYS_close, out);
}

typedef ssize_t (*pwrite_fn)(int, const void*, size_t, off_t);
typedef ssize_t (*write_fn)(int, const void*, size_t);
typedef int (*sync_fn)(int);

// The C library's own function of that name, looked up once.
#define REAL(name, type)     \
    static type real_##name; \
    if (!real_##name) real_##name = (type)dlsym(RTLD_NEXT, #name)

ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset) {
    REAL(pwrite64, pwrite_fn);
    note_write(fd);
    return real_pwrite64(fd, buf, count, offset);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    REAL(pwrite, pwrite_fn);
    note_write(fd);
    return real_pwrite(fd, buf, count, offset);
}

ssize_t write(int fd, const void* buf, size_t count) {
    REAL(write, write_fn);
    note_write(fd);
    return real_write(fd, buf, count);
}

int fdatasync(int fd) {
    REAL(fdatasync, sync_fn);
    int rc = real_fdatasync(fd);
    if (rc == 0) note_sync(fd);
    return rc;
}

int fsync(int fd) {
    REAL(fsync, sync_fn);
    int rc = real_fsync(fd);
    if (rc == 0) note_sync(fd);
    return rc;
}
