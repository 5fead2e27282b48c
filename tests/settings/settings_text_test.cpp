/*
 * Checks the text functions for the settings format on strings alone, without touching a disk.
 * parseItems turns "name=value" items joined by "&" into a linked chain, itemsText joins a chain
 * again, findSetting looks up one value and withSetting returns the whole text with one item
 * changed. The tables fix how malformed text is read, including stray segments, extra "=" signs
 * and the byte 0x1A that ends the text. Lookup and change compare keys differently, so their
 * tables must be kept apart.
 */
#include "settings/settings_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tilvard::settings {
namespace {

using namespace std::string_literals;

const std::string defaults(defaultContent);

TEST(DefaultContent, IsTheSixtyEightBytesTheGameExpects) {
    EXPECT_EQ(defaultContent,
              "vysl=1&styl=1&jzk=cz&hlasky=1&graf=0&zvuk=1&potisk=potisky.swf&upo=1");
    EXPECT_EQ(defaultContent.size(), 68u);
}

struct FindCase {
    const char* what;
    std::string file;
    std::string key;
    // An absent key and an empty value both give an empty string; the caller cannot tell them
    // apart.
    std::string expected;
};

TEST(FindSetting, FollowsTheScanOfTheFile) {
    // The key in the file is lower-cased before the comparison but the key asked for is not, so
    // "Potisk" finds nothing even where the file holds that very spelling. In "a=b=c&d=e" the part
    // between the two "=" signs also counts as a key, so b yields "c". The s suffix keeps literals
    // with an embedded zero byte at full length, and "34" stands apart so that the hex escape does
    // not absorb it.
    const FindCase cases[] = {
        {"an inner item", defaults, "potisk", "potisky.swf"},
        {"the last item", defaults, "upo", "1"},
        {"the first item", defaults, "vysl", "1"},
        {"a key that is absent", defaults, "mah", ""},
        {"an empty file", "", "vysl", ""},
        {"a file without any =", "vysl&styl", "vysl", ""},
        {"an empty value", "a=&b=2", "a", ""},
        {"the file's key is lower-cased", "Potisk=x.swf", "potisk", "x.swf"},
        {"only A to Z are lower-cased", "\xC4\x8C"s + "=1", "\xC4\x8D", ""},
        {"a key given with capitals never matches", "Potisk=x.swf", "Potisk", ""},
        {"the first of two items wins", "a=1&b=2&a=3", "a", "1"},
        {"a trailing line break belongs to the value", "a=1&b=2\r\n", "b", "2\r\n"},
        {"the front of a value holding = counts as a key", "a=b=c&d=e", "b", "c"},
        {"text from 0x1A on is invisible", "a=1\x1A&b=2", "b", ""},
        {"0x1A ends a value",
         "a=12\x1A"
         "34",
         "a", "12"},
        {"an empty key matches an empty name", "&&=x&y=z", "", "x"},
        {"other bytes are ordinary", "k\0=\xFF\x01"s, "k\0"s, "\xFF\x01"},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(findSetting(c.file, c.key), c.expected) << c.what;
    }
}

struct WriteCase {
    const char* what;
    std::string file;
    std::string key;
    std::string value;
    std::string expected;
};

TEST(WithSetting, RewritesTheWholeFileAsItsItemsRead) {
    // Keys are compared exactly here, so "potisk" does not match "Potisk" and is appended.
    // Malformed text is normalised on the way: "a=b=c" comes out as "a=&a=bc", and a stray segment
    // between items empties the one before it, while one at the end is simply dropped. The last
    // case shows that separators in the key or value are written as given, so callers must refuse
    // them beforehand.
    const WriteCase cases[] = {
        {"a new key goes to the end", defaults, "mah", "a,", defaults + "&mah=a,"},
        {"an existing key keeps its place", defaults, "upo", "0",
         "vysl=1&styl=1&jzk=cz&hlasky=1&graf=0&zvuk=1&potisk=potisky.swf&upo=0"},
        {"an inner key", defaults, "potisk", "zen.swf",
         "vysl=1&styl=1&jzk=cz&hlasky=1&graf=0&zvuk=1&potisk=zen.swf&upo=1"},
        {"an empty value", "a=1", "odm", "", "a=1&odm="},
        {"an empty file takes just the item", "", "k", "v", "k=v"},
        {"empty key and value", defaults, "", "", defaults + "&="},
        {"an empty name is found again", defaults + "&=", "", "", defaults + "&="},
        {"the comparison is exact", "Potisk=x.swf", "potisk", "y.swf", "Potisk=x.swf&potisk=y.swf"},
        {"only the first of two items changes", "a=1&b=2&a=3", "a", "9", "a=9&b=2&a=3"},
        {"a trailing line break stays and the & follows it", "a=1\r\n", "b", "2", "a=1\r\n&b=2"},
        {"a trailing line break goes with the value it belongs to", "a=1\n", "a", "2", "a=2"},
        {"a stray segment is dropped and empties the item before it", "a=1&stray&b=2", "c", "3",
         "a=&b=2&c=3"},
        {"a stray segment at the end is dropped", "a=1&stray", "b", "2", "a=1&b=2"},
        {"an & before the first = discards the text so far", "word&a=1", "a", "2", "a=2"},
        {"a lone &", "&", "a", "1", "a=1"},
        {"a trailing &", "a=1&", "b", "2", "a=1&b=2"},
        {"a value holding = does not survive", "a=b=c", "x", "1", "a=&a=bc&x=1"},
        {"text from 0x1A on is gone", "a=1\x1Ajunk&b=2", "a", "2", "a=2"},
        {"0x1A right at the start",
         "\x1A"
         "a=1",
         "a", "2", "a=2"},
        {"other bytes pass unchanged", "a=\0\xFF"s, "b", "\x80", "a=\0\xFF&b=\x80"s},
        {"the key and value are not checked", "a=1", "x&y", "p=q", "a=1&x&y=p=q"},
    };
    for (const WriteCase& c : cases) {
        EXPECT_EQ(withSetting(c.file, c.key, c.value), c.expected) << c.what;
    }
}

TEST(WithSetting, ASecondWriteOfTheSameItemChangesNothing) {
    // Malformed starting texts are the hard part: the first write has to bring them into a form
    // that reads back unchanged. "a=1&stray&b=2" becomes "a=v&b=2", and the second write finds
    // nothing left to drop.
    const std::string files[] = {defaults, "", "a=b=c&x", "word&a=1\r\n", "a=1&stray&b=2"};
    for (const std::string& file : files) {
        const std::string once = withSetting(file, "a", "v");
        EXPECT_EQ(withSetting(once, "a", "v"), once) << file;
    }
}

TEST(ParseItems, LinksTheItemsInFileOrder) {
    // Covers an empty value, an empty name and a line break at the end, which stays part of the
    // last value.
    const TPolozkaList items = parseItems("a=1&b=&=3&d=4\n");
    std::vector<std::pair<std::string, std::string>> seen;
    for (const TPolozka* item = items.first(); item != nullptr; item = item->next) {
        seen.emplace_back(item->name, item->value);
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"a", "1"}, {"b", ""}, {"", "3"}, {"d", "4\n"}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(items.last()->next, nullptr);
    // Without any "=" there is no item at all, however many "&" the text has.
    EXPECT_TRUE(parseItems("no items here&at all").empty());
}

// Outside bytes decide the length of the chain: building, moving and releasing a long one
// must neither recurse nor lose links.
TEST(ParseItems, HandlesAVeryLongChain) {
    std::string file;
    for (int i = 0; i < 300000; ++i) {
        file += "k=v&";
    }
    TPolozkaList parsed = parseItems(file);
    // The source must be empty after the move; otherwise both lists would hold the same chain when
    // they are released.
    const TPolozkaList items(std::move(parsed));
    EXPECT_TRUE(parsed.empty());
    std::size_t count = 0;
    for (const TPolozka* item = items.first(); item != nullptr; item = item->next) {
        ++count;
    }
    EXPECT_EQ(count, 300000u);
    // itemsText puts "&" between items only, and the "&" that ends the input adds no empty item,
    // so one more "&" restores the 1200000 bytes exactly.
    EXPECT_EQ(itemsText(items) + "&", file);
}

} // namespace
} // namespace tilvard::settings
