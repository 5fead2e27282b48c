#include "os/errors.h"

#include <cerrno>
#include <cstring>

namespace tilvard::os {

IoError::IoError(const std::filesystem::path& file, const std::string& reason)
    : std::runtime_error("Soubor " + file.string() + ": " + reason), file_(file) {}

ConversionError::ConversionError(const std::filesystem::path& file, const std::string& token)
    : std::runtime_error("Soubor " + file.string() + ": '" + token + "' neni platne cele cislo"),
      file_(file) {}

std::string reasonForErrno(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
        return "soubor nebo adresar neexistuje";
    case EACCES:
    case EPERM:
        return "pristup odepren";
    case ENOSPC:
    case EDQUOT:
        return "na disku neni misto";
    case EROFS:
        return "system souboru je jen pro cteni";
    case EISDIR:
        return "je to adresar";
    case ENOTDIR:
        return "cesta nevede do adresare";
    case ENAMETOOLONG:
        return "prilis dlouhe jmeno";
    case ELOOP:
        return "prilis mnoho symbolickych odkazu";
    case EIO:
        return "chyba vstupu a vystupu";
    case EMFILE:
    case ENFILE:
        return "prilis mnoho otevrenych souboru";
    case EFBIG:
        return "soubor je prilis velky";
    default:
        return std::string("chyba ") + std::to_string(errorNumber) + " (" +
               std::strerror(errorNumber) + ")";
    }
}

void throwLastError(const std::filesystem::path& file, const std::string& action) {
    const int saved = errno;
    throw IoError(file, action + ": " + reasonForErrno(saved));
}

} // namespace tilvard::os
