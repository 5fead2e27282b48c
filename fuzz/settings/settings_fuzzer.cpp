// The settings file's readers and writer on any bytes, and the sorting of the catalogue's
// names. Input layout: one byte giving the key's length, one the value's, the key, the value,
// then the file's bytes (lengths are cut to what is there).
//
// Checked beyond "no crash, no read out of bounds":
// - for a key and value that the file format can hold (no "=", "&" or 0x1A), writing the same
//   item a second time changes no byte, and the written value is what reading the item by its
//   exact name finds;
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
#include <vector>

namespace {

using namespace tilvard;

bool holdsOnlyItemBytes(std::string_view text) {
    return text.find_first_of(std::string_view("=&\x1A", 3)) == std::string_view::npos;
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void checkSettings(std::string_view key, std::string_view value, std::string_view file) {
    (void)settings::findSetting(file, key);
    const std::string once = settings::withSetting(file, key, value);
    const std::string twice = settings::withSetting(once, key, value);
    if (!holdsOnlyItemBytes(key) || !holdsOnlyItemBytes(value)) {
        return;
    }
    check(twice == once);
    const settings::TPolozkaList items = settings::parseItems(once);
    const settings::TPolozka* item = items.first();
    while (item != nullptr && item->name != key) {
        item = item->next;
    }
    check(item != nullptr && item->value == value);
    check(settings::itemsText(items) == once);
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
    checkSorting(file);
    return 0;
}
