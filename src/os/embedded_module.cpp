#include "os/embedded_module.h"

#include "os/file_descriptor.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace tilvard::os {
namespace {

std::string systemReason() {
    return std::strerror(errno);
}

bool writeAll(int fd, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

LoadedModule loadEmbeddedModule(std::span<const std::byte> image, const char* name) {
    FileDescriptor file(::memfd_create(name, MFD_CLOEXEC));
    if (file.get() < 0) {
        return {nullptr, "pametovy soubor modulu nelze vytvorit (" + systemReason() + ")"};
    }
    if (!writeAll(file.get(), image)) {
        return {nullptr, "modul nelze zapsat do pameti (" + systemReason() + ")"};
    }
    const std::string path = "/proc/self/fd/" + std::to_string(file.get());
    void* const handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* const reason = ::dlerror();
        return {nullptr, std::string("modul nelze nacist (") +
                             (reason != nullptr ? reason : "neznamy duvod") + ")"};
    }
    // A loaded module keeps its file open for the life of the process: the loader knows the
    // module by its path, /proc/self/fd/N, and would take a later module opened under the
    // same number for this one.
    file.release();
    return {handle, {}};
}

void* moduleSymbol(const LoadedModule& module, const char* symbol) {
    return module.handle != nullptr ? ::dlsym(module.handle, symbol) : nullptr;
}

} // namespace tilvard::os
