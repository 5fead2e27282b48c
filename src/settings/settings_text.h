#pragma once

#include "settings/extern.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The settings file's bytes and the two operations on them, apart from any file: what
// readSetting finds and what writeSetting writes back.
namespace tilvard::settings {

inline constexpr std::string_view settingsFileName = "extdat.txt";

// What writeSetting creates when the file is missing: 68 bytes, no line end.
inline constexpr std::string_view defaultContent =
    "vysl=1&styl=1&jzk=cz&hlasky=1&graf=0&zvuk=1&potisk=potisky.swf&upo=1";
static_assert(defaultContent.size() == 68);

// The bytes that reading sees: everything before the first byte 0x1A.
std::string_view visibleText(std::string_view fileBytes);

// readSetting on the file's bytes. The text is scanned once: "&" and "=" both start a new
// key, so the front part of a value that holds "=" is compared as a key too; the key found
// yields everything up to the next "&".
std::string findSetting(std::string_view fileBytes, std::string_view key);

// The chain of TPolozka items of one file, owning them; empty when the file holds no "=".
class TPolozkaList {
public:
    TPolozkaList() = default;
    TPolozkaList(const TPolozkaList&) = delete;
    TPolozkaList& operator=(const TPolozkaList&) = delete;
    // The chain moves with its items, which stay where they are; the source is left empty.
    TPolozkaList(TPolozkaList&& other)
        : storage_(std::move(other.storage_)), first_(std::exchange(other.first_, nullptr)),
          last_(std::exchange(other.last_, nullptr)) {}
    TPolozkaList& operator=(TPolozkaList&&) = delete;

    TPolozka* first() const { return first_; }
    TPolozka* last() const { return last_; }
    bool empty() const { return first_ == nullptr; }
    // Appends an item with the given name and an empty value at the end of the chain.
    TPolozka& append(std::string name);

private:
    // A deque never moves its elements as it grows, so the chain's links stay valid, and it
    // releases them without recursion however long the chain is.
    std::deque<TPolozka> storage_;
    TPolozka* first_ = nullptr;
    TPolozka* last_ = nullptr;
};

// writeSetting's parse of the file's bytes, up to the first 0x1A. Each "=" appends an item
// named by the text read since the last "&" (also when a value is being read, which is why a
// value holding "=" does not survive); each "&" sets the last item's value to the text read
// after its "=" and starts a new name. An "&" before the first "=" just discards the text read
// so far. A segment without "=" is dropped, and the "&" that ends it empties the value of the
// item before it.
TPolozkaList parseItems(std::string_view fileBytes);

// The items written back: name=value for each, "&" between them.
std::string itemsText(const TPolozkaList& items);

// The byte of the text that the file's structure reserves for a name in a catalogue list:
// "&" (ends an item), "=" (ends a key), "," (ends a name of the list) or 0x1A (ends the text);
// the first one the text holds, or nothing.
std::optional<char> reservedInListedName(std::string_view name);

// Why writeSetting(key, value) would change other items than its own, or nothing: neither a
// key nor a value may hold "&", "=" or 0x1A (a value's "=" would start an item of its own at
// the next rewrite). The reason is Czech, for a message that names the file.
std::optional<std::string> itemRefusal(std::string_view key, std::string_view value);

// The first byte of a listed name that the game's URL decoding would change: "+" (read as a
// space) or "%" followed by two hexadecimal digits; nothing when it reads as it is.
std::optional<char> changedByUrlDecoding(std::string_view name);

// How a reserved byte is named in messages, for instance "znak '&'" or "bajt 0x1A", with what
// it does in the file.
std::string reservedByteDescription(char reserved);

// The complete new content that writeSetting(key, value) writes over a file holding
// `fileBytes`: the first item named exactly `key` takes the value, otherwise key=value is
// appended (after an "&" when there are items).
std::string withSetting(std::string_view fileBytes, std::string_view key, std::string_view value);

} // namespace tilvard::settings
