#pragma once

#include <string>
#include <string_view>
#include <vector>

struct UCollator;

// Sorting names for people: the collation of the user's locale, without regard to letter case.
namespace tilvard::os {

// The ICU locale identifier of the user's collation, from the first of LC_ALL, LC_COLLATE and
// LANG that is set and not empty, without its code set and modifier ("cs_CZ.UTF-8@euro" gives
// "cs_CZ"). Empty text for "C", "POSIX" or when none is set.
std::string userCollationLocale();

// Compares names by a locale's collation at the strength that ignores letter case but not
// accents. Names are taken as UTF-8; a byte that is no part of a valid sequence compares as
// the replacement character U+FFFD.
//
// Fallbacks: an empty locale, or one that ICU holds no rules for, uses the root collation of
// the Unicode Collation Algorithm (the CLDR root order: punctuation, then digits, then the
// letters alphabetically, each letter's accented forms next to it). Should ICU fail to open
// even that, names compare by their bytes with the letters A to Z lowered.
class NameCollator {
public:
    explicit NameCollator(const std::string& locale);
    ~NameCollator();
    NameCollator(const NameCollator&) = delete;
    NameCollator& operator=(const NameCollator&) = delete;

    // The collator of the user's locale (userCollationLocale).
    static NameCollator forUser() { return NameCollator(userCollationLocale()); }

    // A key whose byte order (std::string comparison) is the collation order of the names.
    std::string sortKey(std::string_view name) const;
    // The locale whose rules are in effect: "root" for the root collation, empty text for the
    // byte comparison.
    std::string effectiveLocale() const;

private:
    UCollator* collator_ = nullptr;
};

// Sorts the names in the collator's order; names that it holds equal are ordered by their
// bytes, so the result never depends on the order they came in.
void sortNames(std::vector<std::string>& names, const NameCollator& collator);

} // namespace tilvard::os
