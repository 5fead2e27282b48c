#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The game's settings file extdat.txt, which lies in the program directory (the directory of
// this executable, whatever the working directory is), and the catalogue of what lies next to
// the program that the game reads from it.
//
// The file is one run of bytes: items name=value separated by "&", no line structure and no
// escaping. Nothing here takes the bytes to be text in any encoding, and a byte 0x1A ends what
// is read. Every rewrite replaces the file atomically, so a failure leaves it as it was.
// Input and output failures throw os::IoError naming the file and the reason.
namespace tilvard::settings {

// One item of the settings file while writeSetting works on it. The items of a file form a
// chain in file order; the chain owns them (see TPolozkaList), an item never owns its next.
struct TPolozka {
    std::string name;  // the item's key, as read from the file
    std::string value; // the item's value
    TPolozka* next = nullptr;
};

// The value of the first item whose key, lower-cased (A to Z only), equals `key`; empty text
// when the file is missing (a directory of that name counts as missing) or no item matches.
// The key is given in lower case.
std::string readSetting(std::string_view key);

// Sets the value of the first item whose name equals `key` exactly, letter case included, or
// appends key=value when there is none. A missing file is first given the default content.
// Key and value are written as they are; either may be empty. The whole file is rewritten,
// even when nothing changed, with whatever followed a byte 0x1A dropped. A read-only file is
// refused with os::IoError and left untouched.
void writeSetting(std::string_view key, std::string_view value);

// The catalogue name list of the entries that match the mask ("*.mjo", "potisky\*.swf",
// "*.lnk" or "odmeny\*.swf", "\" separating a folder from the name): every entry of any kind
// whose name matches, folders and names matched without regard to letter case, each name
// without its last four characters, sorted by the user's collation ignoring letter case, each
// followed by ",". A missing folder gives empty text.
std::string listFiles(std::string_view mask);

// The "init" job: writes the catalogue keys "mah", "ptsk", "upo" and "odm" in that order, one
// rewrite each, then points "potisk" at the first face set when the face set it names is not
// a plain file of the folder "potisky". Keys written before a failure stay written.
void refreshCatalogue();

// The same operations on a given program directory, for tests and tools.
std::string readSetting(const std::filesystem::path& programDirectory, std::string_view key);
void writeSetting(const std::filesystem::path& programDirectory, std::string_view key,
                  std::string_view value);
std::string listFiles(const std::filesystem::path& programDirectory, std::string_view mask);
void refreshCatalogue(const std::filesystem::path& programDirectory);

} // namespace tilvard::settings
