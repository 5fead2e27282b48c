// The settings file's readers and writer on any bytes, and the sorting of the catalogue's
// names. Input layout: one byte giving the key's length, one the value's, the key, the value,
// then the file's bytes (lengths are cut to what is there).
//
// Checked beyond "no crash, no read out of bounds":
// - writeSetting's promise: a key and value that itemRefusal lets through change no other item
//   of any file (the items named otherwise come out of the new text exactly as out of the old
//   one), and one that it refuses does hold a byte that could; writing the same item a second
//   time changes no byte and reading the item by its exact name finds the value;
// - the catalogue's promise: a list of the names that reservedInListedName lets through,
//   written as a key's value, is found whole again and changes no other item;
// - the names sorted for the catalogue come out in the collator's order, whatever order they
//   came in.
#include "os/collation.h"
#include "os/directory_listing.h"
#include "settings/settings_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace tilvard;

bool holds(std::string_view text, std::string_view bytes) {
    return text.find_first_of(bytes) != std::string_view::npos;
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

using Items = std::vector<std::pair<std::string, std::string>>;

// The items of the text, in order, but those named `key`.
Items itemsOtherThan(std::string_view text, std::string_view key) {
    const settings::TPolozkaList items = settings::parseItems(text);
    Items others;
    for (const settings::TPolozka* item = items.first(); item != nullptr; item = item->next) {
        if (item->name != key) {
            others.emplace_back(item->name, item->value);
        }
    }
    return others;
}

void checkSettings(std::string_view key, std::string_view value, std::string_view file) {
    (void)settings::findSetting(file, key);
    const std::string once = settings::withSetting(file, key, value);
    const bool refused = settings::itemRefusal(key, value).has_value();
    check(refused == (holds(key, std::string_view("=&\x1A", 3)) ||
                      holds(value, std::string_view("=&\x1A", 3))));
    if (refused) {
        return;
    }
    check(itemsOtherThan(once, key) == itemsOtherThan(file, key));
    const settings::TPolozkaList items = settings::parseItems(once);
    check(settings::itemsText(items) == once);
    check(settings::withSetting(once, key, value) == once);
    const settings::TPolozka* item = items.first();
    while (item != nullptr && item->name != key) {
        item = item->next;
    }
    check(item != nullptr && item->value == value);
}

// The names of the file's bytes (split at ","), listed as the catalogue lists them.
void checkNameList(std::string_view names, std::string_view file) {
    std::string list;
    std::size_t start = 0;
    for (std::size_t end = names.find('\n'); start <= names.size(); end = names.find('\n', start)) {
        const std::string_view name = names.substr(start, end - start);
        if (!settings::reservedInListedName(name)) {
            list.append(name).push_back(',');
        } else {
            check(holds(name, std::string_view("&=,\x1A", 4)));
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    const std::string once = settings::withSetting(file, "mah", list);
    check(itemsOtherThan(once, "mah") == itemsOtherThan(file, "mah"));
    const settings::TPolozkaList items = settings::parseItems(once);
    const settings::TPolozka* item = items.first();
    while (item != nullptr && item->name != "mah") {
        item = item->next;
    }
    check(item != nullptr && item->value == list);
}

void checkSorting(std::string_view file) {
    static const os::NameCollator collator("cs_CZ");
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t comma = file.find(','); names.size() < 64; comma = file.find(',', start)) {
        names.emplace_back(file.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    std::vector<std::string> sorted = names;
    os::sortNames(sorted, collator);
    std::vector<std::string> reversed(names.rbegin(), names.rend());
    os::sortNames(reversed, collator);
    check(sorted == reversed);
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        check(collator.sortKey(sorted[i - 1]) <= collator.sortKey(sorted[i]));
    }
    for (const std::string& name : names) {
        (void)os::matchesMaskIgnoringCase(name, "*.mjo");
        (void)os::matchesMaskIgnoringCase("a.mjo", name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.size() < 2) {
        return 0;
    }
    const std::size_t keyLength =
        std::min<std::size_t>(static_cast<std::uint8_t>(input[0]), input.size() - 2);
    const std::size_t valueLength =
        std::min<std::size_t>(static_cast<std::uint8_t>(input[1]), input.size() - 2 - keyLength);
    const std::string_view key = input.substr(2, keyLength);
    const std::string_view value = input.substr(2 + keyLength, valueLength);
    const std::string_view file = input.substr(2 + keyLength + valueLength);
    checkSettings(key, value, file);
    checkNameList(value, file);
    checkSorting(file);
    return 0;
}
