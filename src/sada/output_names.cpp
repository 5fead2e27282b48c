/*
 * Chooses the output paths of a batch run and recognises its input files among them. The
 * constructor records the device and inode of the inputs, and isInput looks a path's own pair up
 * in that set. `next` remembers the names it gave in `used_` without looking at the disk, so
 * whether a file already stands there is for the caller to check.
 */
#include "sada/output_names.h"

#include "os/ascii.h"
#include "os/errors.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace tilvard::sada {

bool makeOutputFolder(const std::filesystem::path& folder, std::ostream& err) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        // When no error was set but the path is no directory, ENOTDIR supplies the reason.
        err << "tilvard-sada: Adresar " << folder.string() << ": nelze vytvorit vystupni adresar: "
            << os::reasonForErrno(error ? error.value() : ENOTDIR) << '\n';
        return false;
    }
    return true;
}

std::string keptOutputNote(const std::filesystem::path& output) {
    std::error_code error;
    // symlink_status does not follow links, so a link to a directory gets the file wording, as
    // does a path that cannot be examined.
    return std::filesystem::is_directory(std::filesystem::symlink_status(output, error))
               ? ": v ceste stoji adresar, nezapsan (presunte nebo smazte ho)"
               : ": soubor uz existuje, ponechan (prepise ho --prepsat)";
}

std::string safeFileName(const std::string& name) {
    std::string safe;
    for (const char c : name) {
        // Works byte by byte: a two-byte UTF-8 letter becomes "__".
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        safe += kept ? c : '_';
    }
    if (safe.empty() || safe.front() == '.') {
        safe.insert(safe.begin(), '_');
    }
    return safe;
}

OutputNames::OutputNames(std::filesystem::path folder,
                         const std::vector<std::filesystem::path>& inputs)
    : folder_(std::move(folder)) {
    for (const std::filesystem::path& input : inputs) {
        struct stat file {};
        // stat follows links, so a linked input is recorded as the file it points to; an input
        // that stat cannot reach is left out.
        if (::stat(input.c_str(), &file) == 0) {
            inputs_.insert({file.st_dev, file.st_ino});
        }
    }
}

bool OutputNames::isInput(const std::filesystem::path& output) const {
    struct stat file {};
    // An output that does not exist yet fails stat and so is no input.
    return ::stat(output.c_str(), &file) == 0 && inputs_.count({file.st_dev, file.st_ino}) != 0;
}

std::filesystem::path OutputNames::next(const std::filesystem::path& input,
                                        const std::string& layoutName, int layoutNumber,
                                        int layoutsInFile, const std::string& extension) {
    std::string base = safeFileName(input.stem().string());
    if (layoutsInFile > 1) {
        base +=
            "-" + (layoutName.empty() ? std::to_string(layoutNumber) : safeFileName(layoutName));
    }
    // Compared without letter case: on FAT, exFAT and other file systems that ignore it,
    // "Zelva" and "zelva" are one file.
    std::string chosen = base;
    // Suffixed names are checked too: with "a" and "a-2" taken, another "a" becomes "a-3". The
    // extension is not part of the comparison.
    for (int suffix = 2; used_.count(os::asciiLower(chosen)) != 0; ++suffix) {
        chosen = base + "-" + std::to_string(suffix);
    }
    used_.insert(os::asciiLower(chosen));
    return folder_ / (chosen + "." + extension);
}

} // namespace tilvard::sada
