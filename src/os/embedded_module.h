#pragma once

#include <cstddef>
#include <span>
#include <string>

// Shared modules carried inside the executable as bytes and loaded only by the runs that need
// them, so that the tool stays one file and the other runs never bind the libraries a module
// needs.
namespace tilvard::os {

// The outcome of loading a module: a handle for symbol lookups, or the reason it failed.
struct LoadedModule {
    void* handle = nullptr; // never closed: the module stays loaded until the process ends
    std::string failure;    // Czech; empty when handle is set
};

// Loads the shared object whose bytes are `image`: they are written to an anonymous in-memory
// file (nothing is written next to the tool or anywhere else on disk) and the dynamic loader
// opens it by its /proc/self/fd path, binding every symbol at once, so that a library the
// module needs that is missing or broken is reported here, not at some later call. `name`
// names the in-memory file (shown in /proc/PID/maps). A loaded module's file stays open, like
// the module itself, until the process ends.
LoadedModule loadEmbeddedModule(std::span<const std::byte> image, const char* name);

// The address of the module's symbol, or nullptr.
void* moduleSymbol(const LoadedModule& module, const char* symbol);

} // namespace tilvard::os
