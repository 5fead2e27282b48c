#include "support/program_copy.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#ifndef TILVARD_EXECUTABLE
#error "TILVARD_EXECUTABLE must name the built executable"
#endif

namespace tilvard::testing {

namespace fs = std::filesystem;

ProgramCopy::ProgramCopy() : ProgramCopy(fs::path(TILVARD_EXECUTABLE)) {}

ProgramCopy::ProgramCopy(const std::filesystem::path& builtExecutable)
    : executable_(dir_ / builtExecutable.filename()) {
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

namespace {

void drain(int fd, std::string& into, bool& open) {
    char buffer[4096];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
        into.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
        open = false;
    }
}

} // namespace

ProcessResult runProcess(const std::vector<std::string>& arguments, const RunOptions& options) {
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0) {
            ::_exit(126);
        }
        for (const auto& [name, value] : options.environment) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> argv;
        for (const std::string& word : arguments) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);

    ProcessResult result;
    bool outOpen = true;
    bool errOpen = true;
    const auto deadline = std::chrono::steady_clock::now() + options.timeout;
    while (outOpen || errOpen) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            ::kill(child, SIGKILL);
            break;
        }
        const auto interest = [](bool open) { return static_cast<short>(open ? POLLIN : 0); };
        pollfd fds[2] = {{out[0], interest(outOpen), 0}, {err[0], interest(errOpen), 0}};
        if (::poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) {
            break;
        }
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
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace tilvard::testing
