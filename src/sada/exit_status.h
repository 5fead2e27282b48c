#pragma once

// The exit statuses of tilvard-sada.
namespace tilvard::sada {

inline constexpr int kExitSuccess = 0;
// A file could not be read or written, or an output was not written.
inline constexpr int kExitInputOutput = 1;
inline constexpr int kExitUsage = 2;
// Every file was read, and some layout cannot be cleared.
inline constexpr int kExitNotClearable = 3;
// Every file was read, and some layout cannot be stored in a .mjo file: a layer holds more
// tiles than the file can number.
inline constexpr int kExitNotStorable = 4;

// The statuses as --help lists them; the documentation repeats this list.
inline constexpr const char* kExitStatusHelp =
    "Navratovy kod: 0 vse v poradku; 1 soubor nelze cist nebo zapsat, nebo vystup uz "
    "existoval a byl ponechan; 2 chybne pouziti; 3 rozlozeni nelze vycistit (kontrola, "
    "rozdej, hra); 4 rozlozeni nelze ulozit do souboru .mjo, protoze vrstva ma vice nez 127 kostek "
    "(kontrola, prevod --do mjo, rozdej). Plati prvni z 1, 4, 3, ktery nastal.";

// What went wrong over a run. An input or output failure outranks the rest, since then not
// every layout was looked at; a layout that no .mjo file can hold outranks one that cannot be
// cleared, since the game can have neither.
struct RunStatus {
    bool inputOutputFailure = false;
    bool notStorable = false;
    bool notClearable = false;

    int exitStatus() const {
        return inputOutputFailure ? kExitInputOutput
               : notStorable      ? kExitNotStorable
               : notClearable     ? kExitNotClearable
                                  : kExitSuccess;
    }
};

} // namespace tilvard::sada
