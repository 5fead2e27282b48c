#pragma once

// The exit statuses of tilvard-sada.
namespace tilvard::sada {

inline constexpr int kExitSuccess = 0;
// A file could not be read or written, or an output was not written.
inline constexpr int kExitInputOutput = 1;
inline constexpr int kExitUsage = 2;
// Every file was read, and some layout cannot be cleared.
inline constexpr int kExitNotClearable = 3;

// What went wrong over a run; an input or output failure outranks a layout that cannot be
// cleared, since then not every layout was looked at.
struct RunStatus {
    bool inputOutputFailure = false;
    bool notClearable = false;

    int exitStatus() const {
        return inputOutputFailure ? kExitInputOutput
               : notClearable     ? kExitNotClearable
                                  : kExitSuccess;
    }
};

} // namespace tilvard::sada
