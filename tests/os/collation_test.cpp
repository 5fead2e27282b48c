/*
 * Tests how names are put in order for the user: userCollationLocale reads the locale from the
 * environment, NameCollator turns a locale into comparison rules, and sortNames applies them.
 * Names whose sort keys are equal are ordered by their bytes, so the result does not depend on the
 * order of the input. An empty or unknown locale falls back to the root rules.
 */
#include "os/collation.h"
#include "support/scoped_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tilvard::os {
namespace {

using tilvard::testing::ScopedEnvironment;
using Names = std::vector<std::string>;

Names sorted(Names names, const std::string& locale) {
    sortNames(names, NameCollator(locale));
    return names;
}

TEST(UserCollationLocale, TakesTheFirstVariableSetAndDropsCodeSetAndModifier) {
    struct Case {
        const char* all;
        const char* collate;
        const char* lang;
        const char* expected;
    };
    // An empty variable counts as not set, but C and POSIX do count: they give the empty locale,
    // and LANG is not asked.
    const Case cases[] = {
        {"", "", "cs_CZ.UTF-8", "cs_CZ"},
        {"", "de_DE@euro", "cs_CZ.UTF-8", "de_DE"},
        {"sv_SE.ISO-8859-1", "de_DE", "cs_CZ", "sv_SE"},
        {"C.UTF-8", "", "cs_CZ", ""},
        {"", "POSIX", "cs_CZ", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        ScopedEnvironment all("LC_ALL", c.all);
        ScopedEnvironment collate("LC_COLLATE", c.collate);
        ScopedEnvironment lang("LANG", c.lang);
        EXPECT_EQ(userCollationLocale(), c.expected) << c.all << "|" << c.collate << "|" << c.lang;
    }
}

TEST(NameCollator, IgnoresLetterCaseButNotAccents) {
    EXPECT_EQ(sorted({"Zen", "b", "classic", "A", "a"}, ""),
              (Names{"A", "a", "b", "classic", "Zen"}));
    const NameCollator root("");
    EXPECT_EQ(root.sortKey("Zen"), root.sortKey("zEN"));
    EXPECT_NE(root.sortKey("e"), root.sortKey("\xC3\xA9")); // e and e with acute
    // E and e have equal sort keys, so their bytes decide: 0x45 comes before 0x65.
    EXPECT_EQ(sorted({"f", "\xC3\xA9", "e", "E"}, ""), (Names{"E", "e", "\xC3\xA9", "f"}));
}

TEST(NameCollator, FollowsTheLocale) {
    // Czech puts "ch" after "h" and "c with caron" after "c".
    const Names names = {"ia", "chata", "hrad",
                         "\xC4\x8D"
                         "aj",
                         "cop"};
    EXPECT_EQ(sorted(names, "cs_CZ"), (Names{"cop",
                                             "\xC4\x8D"
                                             "aj",
                                             "hrad", "chata", "ia"}));
    // Under the root rules the caron is only an accent on c, so the second letters a, h and o
    // decide the first three places.
    EXPECT_EQ(sorted(names, ""), (Names{"\xC4\x8D"
                                        "aj",
                                        "chata", "cop", "hrad", "ia"}));
    EXPECT_EQ(NameCollator("cs_CZ").effectiveLocale(), "cs");
}

TEST(NameCollator, FallsBackToTheRootForAnUnknownLocale) {
    EXPECT_EQ(NameCollator("xx_YY").effectiveLocale(), "root");
    EXPECT_EQ(NameCollator("").effectiveLocale(), "root");
    EXPECT_EQ(sorted({"hrad", "chata"}, "xx_YY"), (Names{"chata", "hrad"}));
}

TEST(NameCollator, OrdersNamesThatCompareEqualByTheirBytes) {
    const Names expected = {"ABC", "Abc", "aBc", "abc"};
    EXPECT_EQ(sorted({"abc", "aBc", "Abc", "ABC"}, ""), expected);
    EXPECT_EQ(sorted({"aBc", "ABC", "abc", "Abc"}, ""), expected);
}

TEST(NameCollator, TakesBytesThatAreNoUtf8) {
    // The length 3 keeps the zero byte in the name; without it the string would end after the a.
    const Names names = {"b\xFF", "a\xC3", std::string("a\0b", 3), "", "\x80"};
    const Names once = sorted(names, "cs_CZ");
    Names reversed(names.rbegin(), names.rend());
    EXPECT_EQ(sorted(reversed, "cs_CZ"), once);
    EXPECT_EQ(once.front(), "");
}

} // namespace
} // namespace tilvard::os
