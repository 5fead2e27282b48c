/*
 * Runs programs as child processes and gathers their exit code and output under a time limit. The
 * constructors place built files in a temporary directory; run() puts the copied path before the
 * arguments and hands over to runProcess, which forks, redirects the standard streams and reads
 * both pipes in one poll loop until both end or time is up. Reading them together matters, since a
 * child blocked on one full pipe would never finish while the parent waited on the other.
 */
#include "support/program_copy.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#ifndef TILVARD_EXECUTABLE
#error "TILVARD_EXECUTABLE must name the built executable"
#endif
#if !defined(TILVARD_WINDOW_PROGRAM) || !defined(TILVARD_WINDOW_MODULE)
#error "TILVARD_WINDOW_PROGRAM and TILVARD_WINDOW_MODULE must name the window's files (or be empty)"
#endif

namespace tilvard::testing {

namespace fs = std::filesystem;

ProgramCopy::ProgramCopy() : ProgramCopy(fs::path(TILVARD_EXECUTABLE)) {}

ProgramCopy::ProgramCopy(WithWindow) : ProgramCopy(fs::path(TILVARD_EXECUTABLE)) {
    for (const fs::path& built :
         {fs::path(TILVARD_WINDOW_PROGRAM), fs::path(TILVARD_WINDOW_MODULE)}) {
        // An empty definition means there is no such window file, and the copy goes without it.
        if (!built.empty()) {
            fs::copy_file(built, dir_ / built.filename());
            programFiles_.push_back(built.filename());
        }
    }
}

// dir_ is declared before executable_, so it already exists when the initialiser list builds a
// path in it.
ProgramCopy::ProgramCopy(const std::filesystem::path& builtExecutable)
    : executable_(dir_ / builtExecutable.filename()), programFiles_{builtExecutable.filename()} {
    fs::copy_file(builtExecutable, executable_);
}

ProcessResult ProgramCopy::run(const std::vector<std::string>& arguments,
                               const RunOptions& options) const {
    std::vector<std::string> words{executable_.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    RunOptions effective = options;
    if (effective.workingDirectory.empty()) {
        effective.workingDirectory = elsewhere_.path();
    }
    return runProcess(words, effective);
}

std::string programOnPath(const std::string& name) {
    const char* const path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // The last entry has no colon after it; npos + 1 would wrap to 0 and give the same text
        // back for ever. For "/a:/b" the rounds see "/a", then "/b".
        folders = colon == std::string_view::npos ? std::string_view{} : folders.substr(colon + 1);
        const fs::path candidate = fs::path(folder) / name;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

namespace {

// Reads at most one buffer, so the caller polls again for the rest. End of input or an error
// closes the stream, while an interrupted read leaves it open for another try.
void drain(int fd, std::string& into, bool& open) {
    char buffer[4096];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
        into.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
        open = false;
    }
}

// The process's environment with the given variables set, as NAME=VALUE entries.
std::vector<std::string>
environmentWith(const std::vector<std::pair<std::string, std::string>>& overrides) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        const bool overridden = std::any_of(overrides.begin(), overrides.end(),
                                            [&](const auto& o) { return o.first == name; });
        // Inherited entries with an overridden name are left out, so that an old value cannot
        // shadow the new one.
        if (!overridden) {
            entries.emplace_back(text);
        }
    }
    for (const auto& [name, value] : overrides) {
        entries.push_back(name + "=" + value);
    }
    return entries;
}

// The pointers refer into `words`, which must outlive them unchanged; execve finds the end of the
// array by the null entry.
std::vector<char*> pointersTo(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ProcessResult runProcess(const std::vector<std::string>& arguments, const RunOptions& options) {
    // Everything the child needs is built before the fork: tests start processes from several
    // threads at once, and a child forked while another thread held the allocator's lock
    // would wait for it for ever if it allocated. Between fork and exec the child only makes
    // async-signal-safe calls.
    std::vector<std::string> words = arguments;
    std::vector<std::string> environment = environmentWith(options.environment);
    const std::vector<char*> argv = pointersTo(words);
    const std::vector<char*> envp = pointersTo(environment);
    const std::string directory = options.workingDirectory.string();
    int out[2];
    int err[2];
    // Close-on-exec keeps these ends out of programs that other threads start meanwhile; a stray
    // copy of a write end would hold back the end of file. dup2 leaves the flag off the child's
    // standard streams.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        // A group of its own, which a background job of a terminal would be: no input from
        // the terminal, so that a program that reads or sets it (a debugger) is not stopped.
        ::setpgid(0, 0);
        const int noInput = ::open("/dev/null", O_RDONLY);
        if (noInput >= 0) {
            ::dup2(noInput, STDIN_FILENO);
        }
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        // Exit codes 126 and 127 tell the caller that the directory change or the exec failed.
        if (!directory.empty() && ::chdir(directory.c_str()) != 0) {
            ::_exit(126);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::setpgid(child, child); // also here: a timeout may come before the child has run
    ::close(out[1]);
    ::close(err[1]);

    ProcessResult result;
    bool outOpen = true;
    bool errOpen = true;
    const auto deadline = std::chrono::steady_clock::now() + options.timeout;
    while (outOpen || errOpen) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The cast drops fractions, so less than one millisecond counts as no time left.
        if (left.count() <= 0) {
            result.timedOut = true;
            ::kill(-child, SIGKILL);
            break;
        }
        const auto interest = [](bool open) { return static_cast<short>(open ? POLLIN : 0); };
        pollfd fds[2] = {{out[0], interest(outOpen), 0}, {err[0], interest(errOpen), 0}};
        // An interrupted poll leaves revents at 0, so nothing is read and the next round
        // recomputes the time left.
        if (::poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) {
            break;
        }
        // A hang-up can come with data still in the pipe, so it leads to a read rather than
        // closing the stream at once.
        if (outOpen && (fds[0].revents & (POLLIN | POLLHUP)) != 0) {
            drain(out[0], result.standardOutput, outOpen);
        }
        if (errOpen && (fds[1].revents & (POLLIN | POLLHUP)) != 0) {
            drain(err[0], result.standardError, errOpen);
        }
    }
    ::close(out[0]);
    ::close(err[0]);
    int status = 0;
    // Collects the child after a timeout too, so that no zombie stays behind; an interrupted wait
    // is repeated.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace tilvard::testing
