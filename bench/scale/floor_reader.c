/* The floors of the scale suite as a program of its own: a process that reads exactly the
 * files an operation of vmu must read, by plain open/read/close into one buffer that is reused
 * (and never zero-filled), and does nothing else. bench/run starts it beside the vmu command it
 * stands for, in turn with it, and compares the two processes.
 *
 *   floor_reader list ROOT              the root's subfolders; in each, "velmora.ini", and
 *                                       "velmora" only when velmora.ini is missing or empty
 *                                       (what listing the Bibles or the other books reads)
 *   floor_reader books ROOT             the same for the root and for ROOT/Commentaries (what
 *                                       the title search over all contours reads)
 *   floor_reader report ROOT [PAGE N]   books, and every ".idx" of ROOT/Dictionaries (what the
 *                                       report of all contours reads); with PAGE and N, then
 *                                       writes N bytes to PAGE as "write" does
 *   floor_reader write PAGE N           N bytes to a temporary file beside PAGE, flushed to the
 *                                       disk, renamed over PAGE (what writing a page once costs)
 *   floor_reader files MODE ROOT        prints the paths MODE reads, each ended by a NUL (for
 *                                       xargs -0)
 *   floor_reader evict MODE ROOT        drops those files from the page cache
 *                                       (posix_fadvise POSIX_FADV_DONTNEED)
 *   floor_reader nothing                starts and ends (the floor of a process)
 *   floor_reader measure -- PROGRAM ARG...
 *                                       starts PROGRAM with its output to /dev/null, waits for
 *                                       it and prints "WALL_NS MAXRSS_KB STATUS": its wall time
 *                                       by the monotonic clock and the peak resident memory of
 *                                       its rusage. A child started by a large parent (Python)
 *                                       reports the parent's peak as its own; started from this
 *                                       small process it reports its own.
 *
 * MODE is list, books or report. The exit status is 0, or 1 when nothing could be read. */

#define _GNU_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

enum Mode { ModeList, ModeBooks, ModeReport };
enum Action { ActionRead, ActionPrint, ActionEvict };

static char* g_buffer;
static size_t g_capacity;
static size_t g_files;
static unsigned long long g_bytes;

/* Reads the whole file into the one buffer, growing it when the file does not fit. Returns the
 * bytes read, or -1 when the file cannot be opened. */
static long long readWhole(const char* path)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    size_t used = 0;
    for (;;) {
        if (used == g_capacity) {
            g_capacity *= 2;
            g_buffer = realloc(g_buffer, g_capacity);
            if (g_buffer == NULL) {
                close(fd);
                return -1;
            }
        }
        const ssize_t n = read(fd, g_buffer + used, g_capacity - used);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        used += (size_t)n;
    }
    close(fd);
    ++g_files;
    g_bytes += used;
    return (long long)used;
}

static void evictFile(const char* path)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    (void)posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
    ++g_files;
}

/* Does what the action says to one file that exists; returns whether it could be opened and
 * held bytes (for the choice of the reserve descriptor). */
static int visit(enum Action action, const char* path)
{
    switch (action) {
    case ActionRead: return readWhole(path) > 0;
    case ActionPrint: {
        struct stat info;
        if (stat(path, &info) != 0) {
            return 0;
        }
        fwrite(path, 1, strlen(path) + 1, stdout);
        ++g_files;
        return info.st_size > 0;
    }
    case ActionEvict: {
        struct stat info;
        if (stat(path, &info) != 0) {
            return 0;
        }
        evictFile(path);
        return info.st_size > 0;
    }
    }
    return 0;
}

/* out = a "/" b, or a "/" b "/" c when c is given; 0 when that does not fit. Plain copies: the
 * reader does no formatting in its loop. */
static int join(char out[4096], const char* a, const char* b, const char* c)
{
    const size_t na = strlen(a);
    const size_t nb = strlen(b);
    const size_t nc = c != NULL ? strlen(c) : 0;
    if (na + nb + nc + 3 > 4096) {
        return 0;
    }
    char* at = out;
    memcpy(at, a, na);
    at += na;
    *at++ = '/';
    memcpy(at, b, nb);
    at += nb;
    if (c != NULL) {
        *at++ = '/';
        memcpy(at, c, nc);
        at += nc;
    }
    *at = '\0';
    return 1;
}

static int isFolder(const char* parent, const struct dirent* entry)
{
    if (entry->d_type == DT_DIR) {
        return 1;
    }
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK) {
        return 0;
    }
    char path[4096];
    struct stat info;
    return join(path, parent, entry->d_name, NULL) && stat(path, &info) == 0 &&
           S_ISDIR(info.st_mode);
}

/* Every subfolder of a contour folder: its installed descriptor, or the reserve one when the
 * installed one is missing or empty. */
static void descriptors(enum Action action, const char* folder)
{
    DIR* dir = opendir(folder);
    if (dir == NULL) {
        return;
    }
    char path[4096];
    const struct dirent* entry;
    while ((entry = readdir(dir)) != NULL) {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0 ||
            !isFolder(folder, entry)) {
            continue;
        }
        if (join(path, folder, entry->d_name, "velmora.ini") && !visit(action, path) &&
            join(path, folder, entry->d_name, "velmora")) {
            (void)visit(action, path);
        }
    }
    closedir(dir);
}

static int endsWithIdx(const char* name)
{
    const size_t n = strlen(name);
    return n >= 4 && name[n - 4] == '.' && (name[n - 3] | 0x20) == 'i' &&
           (name[n - 2] | 0x20) == 'd' && (name[n - 1] | 0x20) == 'x';
}

static void indexes(enum Action action, const char* folder)
{
    DIR* dir = opendir(folder);
    if (dir == NULL) {
        return;
    }
    char path[4096];
    const struct dirent* entry;
    while ((entry = readdir(dir)) != NULL) {
        if (!endsWithIdx(entry->d_name) || !join(path, folder, entry->d_name, NULL)) {
            continue;
        }
        struct stat info;
        if (entry->d_type == DT_REG || ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) &&
                                        stat(path, &info) == 0 && S_ISREG(info.st_mode))) {
            (void)visit(action, path);
        }
    }
    closedir(dir);
}

static void walk(enum Mode mode, enum Action action, const char* root)
{
    char folder[4096];
    descriptors(action, root);
    if (mode == ModeList) {
        return;
    }
    if (join(folder, root, "Commentaries", NULL)) {
        descriptors(action, folder);
    }
    if (mode == ModeBooks) {
        return;
    }
    if (join(folder, root, "Dictionaries", NULL)) {
        indexes(action, folder);
    }
}

static int parseMode(const char* text, enum Mode* mode)
{
    if (strcmp(text, "list") == 0) {
        *mode = ModeList;
    } else if (strcmp(text, "books") == 0) {
        *mode = ModeBooks;
    } else if (strcmp(text, "report") == 0) {
        *mode = ModeReport;
    } else {
        return 0;
    }
    return 1;
}

static int writeFull(int fd, const char* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return 0;
        }
        bytes += n;
        size -= (size_t)n;
    }
    return 1;
}

/* N bytes out of the one buffer (whatever it holds), to PAGE's temporary file, then fsync and
 * rename over PAGE. */
static int writePage(const char* page, unsigned long long size)
{
    char temporary[4096];
    if ((size_t)snprintf(temporary, sizeof temporary, "%s.floor-%ld.tmp", page, (long)getpid()) >=
        sizeof temporary) {
        return 0;
    }
    const int fd = open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return 0;
    }
    int ok = 1;
    while (ok && size > 0) {
        const size_t chunk = size < g_capacity ? (size_t)size : g_capacity;
        ok = writeFull(fd, g_buffer, chunk);
        size -= chunk;
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary, page) == 0;
    if (!ok) {
        unlink(temporary);
    }
    return ok;
}

static int measure(char** argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    struct timespec start;
    struct timespec end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], &actions, NULL, argv, environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        fprintf(stderr, "floor_reader: cannot start %s\n", argv[0]);
        return 1;
    }
    int status = 0;
    struct rusage usage;
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    posix_spawn_file_actions_destroy(&actions);
    const long long ns =
        (long long)(end.tv_sec - start.tv_sec) * 1000000000LL + (end.tv_nsec - start.tv_nsec);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    printf("%lld %ld %d\n", ns, usage.ru_maxrss, code);
    return 0;
}

static int usage(void)
{
    fputs(
        "usage: floor_reader list|books|report ROOT | report ROOT PAGE N | write PAGE N |\n"
        "       files MODE ROOT | evict MODE ROOT | nothing | measure -- PROGRAM ARG...\n",
        stderr);
    return 2;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        return usage();
    }
    const char* command = argv[1];
    if (strcmp(command, "nothing") == 0) {
        return 0;
    }
    if (strcmp(command, "measure") == 0) {
        const int first = argc > 2 && strcmp(argv[2], "--") == 0 ? 3 : 2;
        return first < argc ? measure(argv + first) : usage();
    }
    g_capacity = 1u << 20;
    g_buffer = malloc(g_capacity);
    if (g_buffer == NULL) {
        return 1;
    }
    enum Mode mode;
    if (strcmp(command, "write") == 0) {
        return argc == 4 && writePage(argv[2], strtoull(argv[3], NULL, 10)) ? 0 : 1;
    }
    if ((strcmp(command, "files") == 0 || strcmp(command, "evict") == 0) && argc == 4 &&
        parseMode(argv[2], &mode)) {
        walk(mode, command[0] == 'f' ? ActionPrint : ActionEvict, argv[3]);
        return g_files > 0 ? 0 : 1;
    }
    if (parseMode(command, &mode) && (argc == 3 || (mode == ModeReport && argc == 5))) {
        walk(mode, ActionRead, argv[2]);
        if (argc == 5 && !writePage(argv[3], strtoull(argv[4], NULL, 10))) {
            return 1;
        }
        return g_files > 0 ? 0 : 1;
    }
    return usage();
}
