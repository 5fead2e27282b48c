#include "formats/formats.h"
#include "formats/readers.h"
#include "os/errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tilvard::formats {
namespace {

using detail::fail;

class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }

private:
    int fd_;
};

std::string reasonFor(const std::string& action) {
    return action + ": " + os::reasonForErrno(errno);
}

// The whole file, when it is a regular file of at most kMaxInputBytes. Opening does not wait
// for a FIFO or a device, and the kind is checked on the opened file itself.
std::string readBoundedFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    OpenFile fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        fail(name, "", reasonFor("nelze otevrit"));
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        fail(name, "", reasonFor("nelze zjistit druh souboru"));
    }
    if (!S_ISREG(status.st_mode)) {
        fail(name, "", "neni obycejny soubor");
    }
    const auto tooLarge = [&] {
        fail(name, "",
             "soubor je prilis velky (nejvice " + std::to_string(kMaxInputBytes >> 20) + " MiB)");
    };
    if (static_cast<std::uintmax_t>(status.st_size) > kMaxInputBytes) {
        tooLarge();
    }
    std::string contents;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(name, "", reasonFor("nelze cist"));
        }
        if (count == 0) {
            return contents;
        }
        contents.append(buffer, static_cast<std::size_t>(count));
        if (contents.size() > kMaxInputBytes) {
            tooLarge();
        }
    }
}

} // namespace

std::vector<ImportedLayout> parseLayouts(Format format, std::string_view bytes,
                                         const std::string& fileName) {
    using namespace detail;
    if (bytes.size() > kMaxInputBytes) {
        fail(fileName, "",
             "soubor je prilis velky (nejvice " + std::to_string(kMaxInputBytes >> 20) + " MiB)");
    }
    std::vector<FileLayout> layouts;
    switch (format) {
    case Format::mjo:
        return {importLayout(readMjo(bytes, fileName), Placement::keepAsWritten)};
    case Format::kmahjongg:
        layouts.push_back(readKmahjongg(bytes, fileName));
        break;
    case Format::gnomeMap:
        layouts = readGnomeMap(bytes, fileName);
        break;
    case Format::xmahjongg:
        layouts.push_back(readXmahjongg(bytes, fileName));
        break;
    case Format::kyodai:
        layouts.push_back(readKyodai(bytes, fileName));
        break;
    case Format::mah:
        layouts = readMah(bytes, fileName);
        break;
    }
    std::vector<ImportedLayout> imported;
    for (FileLayout& layout : layouts) {
        imported.push_back(importLayout(std::move(layout), Placement::shiftAndSortByLayer));
    }
    return imported;
}

std::vector<ImportedLayout> readLayouts(const std::filesystem::path& file) {
    const std::string bytes = readBoundedFile(file);
    const std::optional<Format> format = detectFormat(file, bytes);
    if (!format) {
        fail(file.string(), "", "neznamy format rozvrzeni");
    }
    return parseLayouts(*format, bytes, file.string());
}

namespace detail {

void checkDescribedCount(std::size_t count, const std::string& fileName, const std::string& where) {
    if (count > kMaxDescribedTiles) {
        fail(fileName, where,
             "rozvrzeni popisuje vice nez " + std::to_string(kMaxDescribedTiles) + " kostek");
    }
}

} // namespace detail
} // namespace tilvard::formats
