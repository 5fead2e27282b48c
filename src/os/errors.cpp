#include "os/errors.h"

#include <cerrno>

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
        return "na disku neni misto";
    case EDQUOT:
        return "prekrocena kvota disku";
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
    case EOVERFLOW:
        return "soubor je prilis velky pro tento program";
    case EXDEV:
        return "soubory lezi na ruznych systemech souboru";
    case EMLINK:
        return "prilis mnoho odkazu na soubor";
    case EBUSY:
        return "soubor nebo zarizeni se prave pouziva";
    case ETXTBSY:
        return "soubor je prave spusten jako program";
    case EEXIST:
        return "soubor jiz existuje";
    case ENOTEMPTY:
        return "adresar neni prazdny";
    case ENXIO:
    case ENODEV:
        return "zarizeni neexistuje";
    case EAGAIN:
        return "prostredek je docasne nedostupny";
    case EINTR:
        return "operace byla prerusena";
    case EINVAL:
        return "neplatny pozadavek";
    case EBADF:
        return "neplatny popisovac souboru";
    case ENOMEM:
        return "nedostatek pameti";
    case ENOTSUP:
        return "system souboru operaci nepodporuje";
    case ENOLCK:
        return "nelze zamknout";
    case ESTALE:
        return "soubor na sitovem disku uz neplati";
    case ETIMEDOUT:
        return "vyprsel cas";
    case ENOTCONN:
    case ECONNRESET:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
        return "sitove spojeni nefunguje";
    case E2BIG:
    case ERANGE:
        return "hodnota je prilis velka";
    case ENODATA:
        return "data chybi";
    case EFAULT:
        return "neplatna adresa";
    case ENOSYS:
        return "operace neni k dispozici";
    default:
        return "chyba " + std::to_string(errorNumber);
    }
}

void throwLastError(const std::filesystem::path& file, const std::string& action) {
    const int saved = errno;
    throw IoError(file, action + ": " + reasonForErrno(saved));
}

} // namespace tilvard::os
