/*
 * Checks the table of layout formats and the guess of a file's format from its name and bytes. The
 * first test walks the table and ties each entry to its enum value, name and file pattern, so a
 * lookup by value or by name leads back to the same entry. The second gives pairs of name and
 * content to detectFormat and fixes which clue wins when they disagree.
 */
#include "formats/formats.h"

#include <gtest/gtest.h>

namespace tilvard::formats {
namespace {

TEST(FormatTable, ListsEveryFormatInOrderWithItsNameAndFilter) {
    ASSERT_EQ(allFormats().size(), 6u);
    for (std::size_t i = 0; i < allFormats().size(); ++i) {
        const FormatInfo& entry = allFormats()[i];
        EXPECT_EQ(static_cast<std::size_t>(entry.format), i);
        // Comparing addresses shows that info() hands out the table's own entry, not a copy.
        EXPECT_EQ(&info(entry.format), &entry);
        EXPECT_EQ(formatByName(entry.name), entry.format);
        EXPECT_TRUE(entry.canRead);
        EXPECT_NE(entry.description.find(entry.patterns), std::string_view::npos);
    }
    EXPECT_EQ(info(Format::kmahjongg).name, "layout");
    EXPECT_EQ(info(Format::kyodai).patterns, "*.lay");
    EXPECT_FALSE(info(Format::mjo).canWrite);
    EXPECT_FALSE(info(Format::xmahjongg).canWrite);
    EXPECT_TRUE(info(Format::gnomeMap).canWrite);
    // Names match regardless of case here, and an unknown name gives nullopt instead of an
    // exception.
    EXPECT_EQ(formatByName("MAH"), Format::mah);
    EXPECT_EQ(formatByName("json"), std::nullopt);
}

TEST(FormatTable, DetectsByHeaderThenExtensionThenTileLines) {
    struct Case {
        const char* file;
        const char* bytes;
        std::optional<Format> expected;
    };
    // A known header beats the extension: a.lay with a kmahjongg header is kmahjongg, and a.mah
    // starting with Kyodai 3.0 is kyodai.
    const Case cases[] = {
        {"a.txt", "manual=1&v=0", Format::mjo},
        {"a.lay", "kmahjongg-layout-v1.0\n", Format::kmahjongg},
        {"a", "mahjongg-layout-v1.1\n# name: x\n", Format::kmahjongg},
        {"a.mah", "Kyodai 3.0\r\nx\r\n", Format::kyodai},
        {"a", "\xEF\xBB\xBF<?xml version=\"1.0\"?><mahjongg/>", Format::gnomeMap},
        {"a", "  \n{\"mah\":\"1.0\"}", Format::mah},
        // A broken header still goes to the reader its extension names, which says why.
        {"a.LAYOUT", "kmahjong\n", Format::kmahjongg},
        {"a.mjo", "Manual=1", Format::mjo},
        {"a.map", "", Format::gnomeMap},
        {"a.lay", "Kyodai\n", Format::kyodai},
        {"a.mah", "[", Format::mah},
        {"layout", "# xmahjongg\n10 4 0\n", Format::xmahjongg},
        {"a.txt", "hello\n1 2\n", std::nullopt},
        {"a", "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detectFormat(c.file, c.bytes), c.expected) << c.file << ": " << c.bytes;
    }
}

} // namespace
} // namespace tilvard::formats
