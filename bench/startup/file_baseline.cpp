// A baseline of the start-up benchmark for the jobs that rewrite a file: a C program (but for
// the compiler) that does nothing but the file work such a job cannot avoid. It reads the file and
// replaces it crash-safely with the same bytes, as the tool does: a temporary file next to it,
// written and flushed, renamed over the file, the folder flushed. Plain system calls, so that the
// program needs no library beyond the C library, like the empty program.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: tilvard_file_baseline FILE\n", stderr);
        return 2;
    }
    static char bytes[1 << 16];
    const int in = open(argv[1], O_RDONLY | O_CLOEXEC);
    const ssize_t size = in < 0 ? -1 : read(in, bytes, sizeof bytes);
    if (size < 0 || close(in) != 0) {
        return 1;
    }
    char temporary[4096];
    char folder[4096];
    std::snprintf(temporary, sizeof temporary, "%s.baseline-tmp", argv[1]);
    std::snprintf(folder, sizeof folder, "%s", argv[1]);
    char* const slash = std::strrchr(folder, '/');
    std::strcpy(slash != nullptr ? slash : folder, slash != nullptr ? "" : ".");
    const int out = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0 || write(out, bytes, static_cast<size_t>(size)) != size || fsync(out) != 0 ||
        close(out) != 0 || rename(temporary, argv[1]) != 0) {
        return 1;
    }
    const int directory = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0 || fsync(directory) != 0 || close(directory) != 0) {
        return 1;
    }
    return 0;
}
