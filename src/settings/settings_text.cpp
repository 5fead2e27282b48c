/*
 * Reads and rewrites the settings text purely in memory. Lookups scan the raw bytes, while changes
 * go through a chain of items: parse, alter or append, join again. Both stop at the first 0x1A.
 * They match keys differently: a lookup ignores the case of the stored key, a change compares it
 * exactly.
 */
#include "settings/settings_text.h"

#include "os/ascii.h"

#include <cctype>

namespace tilvard::settings {
namespace {

// Only text is lower-cased, so lowerKey must already be: "Mah" matches "mah", but a lowerKey of
// "Mah" matches nothing.
bool lowerEquals(std::string_view text, std::string_view lowerKey) {
    if (text.size() != lowerKey.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (os::asciiLower(text[i]) != lowerKey[i]) {
            return false;
        }
    }
    return true;
}

constexpr char kEndOfText = '\x1A';

std::optional<char> firstOf(std::string_view text, std::string_view reserved) {
    const std::size_t at = text.find_first_of(reserved);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    return text[at];
}

} // namespace

std::optional<char> reservedInListedName(std::string_view name) {
    // The comma is reserved here but not in itemRefusal, because a whole list, commas included, is
    // a legal value.
    return firstOf(name, std::string_view("&=,\x1A", 4));
}

std::optional<char> changedByUrlDecoding(std::string_view name) {
    // The cast matters: isxdigit is undefined for negative char values.
    const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '+') {
            return '+';
        }
        // Needs two more bytes after the "%": "a%41" is reported, "100%" and "a%4" are not.
        if (name[i] == '%' && i + 2 < name.size() && hex(name[i + 1]) && hex(name[i + 2])) {
            return '%';
        }
    }
    return std::nullopt;
}

std::string reservedByteDescription(char reserved) {
    switch (reserved) {
    case '&':
        return "znak '&', ktery oddeluje polozky";
    case '=':
        return "znak '=', ktery oddeluje klic od hodnoty";
    case ',':
        return "znak ',', ktery oddeluje jmena v seznamu";
    case kEndOfText:
        return "bajt 0x1A, ktery ukoncuje text";
    case '+':
        return "znak '+', ktery hra cte jako mezeru";
    case '%':
        return "znak '%' a dve sestnactkove cislice, ktere hra cte jako jeden bajt";
    default:
        return std::string("znak '") + reserved + "'";
    }
}

std::optional<std::string> itemRefusal(std::string_view key, std::string_view value) {
    // The key is tested first, so it is the one named when both are refused.
    if (const std::optional<char> reserved = firstOf(key, std::string_view("&=\x1A", 3))) {
        return "klic obsahuje " + reservedByteDescription(*reserved);
    }
    if (const std::optional<char> reserved = firstOf(value, std::string_view("&=\x1A", 3))) {
        return "hodnota obsahuje " + reservedByteDescription(*reserved);
    }
    return std::nullopt;
}

std::string_view visibleText(std::string_view fileBytes) {
    // Without a 0x1A, find gives npos and substr keeps the whole text.
    return fileBytes.substr(0, fileBytes.find(kEndOfText));
}

std::string findSetting(std::string_view fileBytes, std::string_view key) {
    const std::string_view text = visibleText(fileBytes);
    std::size_t segmentStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            segmentStart = i + 1;
        } else if (text[i] == '=') {
            if (lowerEquals(text.substr(segmentStart, i - segmentStart), key)) {
                // The value runs to the next "&" and keeps any "=" inside it: in "a=b=c&d=e", key
                // "a" gives "b=c".
                const std::string_view rest = text.substr(i + 1);
                return std::string(rest.substr(0, rest.find('&')));
            }
            // A later "=" in the same item can also end a key: in "a=b=c", key "b" gives "c".
            segmentStart = i + 1;
        }
    }
    return {};
}

TPolozka& TPolozkaList::append(std::string name) {
    // The chain and the returned reference point into storage_, so its elements must not move when
    // it grows.
    TPolozka& item = storage_.emplace_back();
    item.name = std::move(name);
    if (last_ == nullptr) {
        first_ = &item;
    } else {
        last_->next = &item;
    }
    last_ = &item;
    return item;
}

TPolozkaList parseItems(std::string_view fileBytes) {
    const std::string_view text = visibleText(fileBytes);
    TPolozkaList items;
    // The name and value read so far are kept as ranges of the text: a name runs from
    // nameStart to where its first "=" came (nameEnd), the value is every byte after that
    // first "=" that is neither "=" nor "&".
    std::size_t nameStart = 0;
    std::size_t nameEnd = 0;
    bool readingName = true;
    std::string value;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            if (readingName) {
                nameEnd = i;
                readingName = false;
            }
            // Each further "=" appends another item under the same name, and the value goes to the
            // last one: "a=b=c&d=e" becomes a with an empty value, a with "bc" and d with "e".
            items.append(std::string(text.substr(nameStart, nameEnd - nameStart)));
        } else if (c == '&') {
            // Text before the first "=" may hold an "&", when there is no item yet to take a
            // value.
            if (!items.empty()) {
                items.last()->value = std::move(value);
            }
            // A moved-from string has no guaranteed content, so it is emptied explicitly.
            value.clear();
            nameStart = i + 1;
            readingName = true;
        } else if (!readingName) {
            value.push_back(c);
        }
    }
    // The last value has no "&" after it to store it. A non-empty value implies an item, since
    // bytes are collected only after an "=" has appended one.
    if (!value.empty()) {
        items.last()->value = std::move(value);
    }
    return items;
}

std::string itemsText(const TPolozkaList& items) {
    std::size_t size = 0;
    for (const TPolozka* item = items.first(); item != nullptr; item = item->next) {
        // The 2 stands for "=" and "&", one byte more than needed in total: "a=1&b=2" reserves 8
        // for 7.
        size += item->name.size() + item->value.size() + 2;
    }
    std::string text;
    text.reserve(size);
    for (const TPolozka* item = items.first(); item != nullptr; item = item->next) {
        if (item != items.first()) {
            text.push_back('&');
        }
        text.append(item->name).append("=").append(item->value);
    }
    return text;
}

// Key and value go in unchecked; itemRefusal is the test for bytes that would split them. Setting
// b to 5 in "a=1&b=2" gives "a=1&b=5"; setting B appends "&B=5" instead.
std::string withSetting(std::string_view fileBytes, std::string_view key, std::string_view value) {
    TPolozkaList items = parseItems(fileBytes);
    TPolozka* match = items.first();
    while (match != nullptr && match->name != key) {
        match = match->next;
    }
    if (match != nullptr) {
        match->value = std::string(value);
    }
    std::string text = itemsText(items);
    if (match == nullptr) {
        // An empty chain gets no leading "&", so the first setting of an empty text is plain
        // key=value.
        if (!items.empty()) {
            text.push_back('&');
        }
        text.append(key).append("=").append(value);
    }
    return text;
}

} // namespace tilvard::settings
