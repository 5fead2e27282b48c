/*
 * Builds the messages of the platform failures and turns errno numbers into Czech reasons. After a
 * failed system call, control passes through throwLastError, which reads errno, has the number
 * looked up in a constant table and throws an IoError that puts the final text together in its
 * constructor. The link between the failed call and the message is errno alone, so nothing that
 * may change it can come between the two.
 */
#include "os/errors.h"

#include <cerrno>
#include <string>

namespace tilvard::os {

IoError::IoError(const std::filesystem::path& file, const std::string& reason)
    : std::runtime_error("Soubor " + file.string() + ": " + reason), file_(file), reason_(reason) {}

// The quotes keep an empty token visible, as ''. The token lives on only in the message; file()
// gives back just the path.
ConversionError::ConversionError(const std::filesystem::path& file, const std::string& token)
    : std::runtime_error("Soubor " + file.string() + ": '" + token + "' neni platne cele cislo"),
      file_(file) {}

namespace {

struct ErrnoReason {
    int errorNumber;
    const char* reason;
};

// The reasons the file operations can meet, one row per number; rows may share a reason. A
// number not listed reads as "chyba N".
constexpr ErrnoReason kErrnoReasons[] = {
    {ENOENT, "soubor nebo adresar neexistuje"},
    {EACCES, "pristup odepren"},
    {EPERM, "pristup odepren"},
    {ENOSPC, "na disku neni misto"},
    {EDQUOT, "prekrocena kvota disku"},
    {EROFS, "system souboru je jen pro cteni"},
    {EISDIR, "je to adresar"},
    {ENOTDIR, "cesta nevede do adresare"},
    {ENAMETOOLONG, "prilis dlouhe jmeno"},
    {ELOOP, "prilis mnoho symbolickych odkazu"},
    {EIO, "chyba vstupu a vystupu"},
    {EMFILE, "prilis mnoho otevrenych souboru"},
    {ENFILE, "prilis mnoho otevrenych souboru"},
    {EFBIG, "soubor je prilis velky"},
    {EOVERFLOW, "soubor je prilis velky pro tento program"},
    {EXDEV, "soubory lezi na ruznych systemech souboru"},
    {EMLINK, "prilis mnoho odkazu na soubor"},
    {EBUSY, "soubor nebo zarizeni se prave pouziva"},
    {ETXTBSY, "soubor je prave spusten jako program"},
    {EEXIST, "soubor jiz existuje"},
    {ENOTEMPTY, "adresar neni prazdny"},
    {ENXIO, "zarizeni neexistuje"},
    {ENODEV, "zarizeni neexistuje"},
    {EAGAIN, "prostredek je docasne nedostupny"},
    {EINTR, "operace byla prerusena"},
    {EINVAL, "neplatny pozadavek"},
    {EBADF, "neplatny popisovac souboru"},
    {ENOMEM, "nedostatek pameti"},
    {ENOTSUP, "system souboru operaci nepodporuje"},
    {ENOLCK, "nelze zamknout"},
    {ESTALE, "soubor na sitovem disku uz neplati"},
    {ETIMEDOUT, "vyprsel cas"},
    {ENOTCONN, "sitove spojeni nefunguje"},
    {ECONNRESET, "sitove spojeni nefunguje"},
    {EHOSTDOWN, "sitove spojeni nefunguje"},
    {EHOSTUNREACH, "sitove spojeni nefunguje"},
    {ENETDOWN, "sitove spojeni nefunguje"},
    {ENETUNREACH, "sitove spojeni nefunguje"},
    {E2BIG, "hodnota je prilis velka"},
    {ERANGE, "hodnota je prilis velka"},
    {ENODATA, "data chybi"},
    {EFAULT, "neplatna adresa"},
    {ENOSYS, "operace neni k dispozici"},
};

} // namespace

// The first matching row wins. On Linux ENOTSUP and EOPNOTSUPP are the same number, so one row
// serves both.
std::string reasonForErrno(int errorNumber) {
    for (const ErrnoReason& row : kErrnoReasons) {
        if (row.errorNumber == errorNumber) {
            return row.reason;
        }
    }
    return "chyba " + std::to_string(errorNumber);
}

void throwLastError(const std::filesystem::path& file, const std::string& action) {
    // Saved first, because building the strings below allocates memory, which may overwrite errno.
    const int saved = errno;
    // With the action "nelze otevrit" and ENOENT, reason() is "nelze otevrit: soubor nebo adresar
    // neexistuje"; what() puts "Soubor", the path and a colon before it.
    throw IoError(file, action + ": " + reasonForErrno(saved));
}

} // namespace tilvard::os
