#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The game's settings file extdat.txt, which lies in the program directory (the directory of
// this executable, whatever the working directory is), and the catalogue of what lies next to
// the program that the game reads from it.
//
// The file is one run of bytes: items name=value separated by "&", no line structure and no
// escaping. Nothing here takes the bytes to be text in any encoding, and a byte 0x1A ends what
// is read. Every rewrite replaces the file atomically, so a failure leaves it as it was, and
// every read-modify-write holds the file's os::RewriteLock, so two runs at once both keep
// their changes. A file of more than os::kMaxFileBytes, or one that is no plain file, is never
// read. Input and output failures throw os::IoError naming the file and the reason.
namespace tilvard::settings {

// writeSetting refused a key or value that would change other items of the file (see
// itemRefusal); the message names the file and the reason. The file is not touched.
class SettingRefused : public std::runtime_error {
public:
    SettingRefused(const std::filesystem::path& file, const std::string& reason);
};

// An entry that the catalogue leaves out: its listed name holds a byte that the file's
// structure reserves (see reservedInListedName), so listing it would change other keys. With
// `listed` set, the entry is listed all the same but the game would read its name otherwise:
// the game decodes the file as URL-encoded text, where "+" reads as a space and "%" with two
// hexadecimal digits as the byte they give (`reserved` is then '+' or '%').
struct SkippedName {
    std::filesystem::path entry; // the directory entry, its folder included
    char reserved;               // the first reserved byte of its listed name
    bool listed = false;
};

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
// refused with os::IoError and left untouched. A key or a value holding "&", "=" or 0x1A is
// refused with SettingRefused before the file is read.
void writeSetting(std::string_view key, std::string_view value);

// The catalogue name list of the entries that match the mask ("*.mjo", "potisky\*.swf",
// "*.lnk" or "odmeny\*.swf", "\" separating a folder from the name): every entry of any kind
// whose name matches, folders and names matched without regard to letter case, each name
// without its last four characters, sorted by the user's collation ignoring letter case, each
// followed by ",". A missing folder gives empty text. An entry whose listed name holds "&",
// "=", "," or 0x1A is left out.
std::string listFiles(std::string_view mask);

// The "init" job: sets the catalogue keys "mah", "ptsk", "upo" and "odm" in that order, then
// points "potisk" at the first face set when the face set it names is not a plain file of the
// folder "potisky". The result is byte for byte that of one writeSetting per key, but the
// whole new text is computed first and the file replaced once, under its lock: a failure or a
// killed run leaves the old file or the new one. Returns the entries left out of the lists and
// those listed under a name the game would decode into another, in the order of their paths'
// bytes.
std::vector<SkippedName> refreshCatalogue();

// The same operations on a given program directory, for tests and tools.
std::string readSetting(const std::filesystem::path& programDirectory, std::string_view key);
void writeSetting(const std::filesystem::path& programDirectory, std::string_view key,
                  std::string_view value);
std::string listFiles(const std::filesystem::path& programDirectory, std::string_view mask);
std::vector<SkippedName> refreshCatalogue(const std::filesystem::path& programDirectory);

} // namespace tilvard::settings
