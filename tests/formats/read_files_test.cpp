/*
 * Runs readLayouts on real files in a temporary folder. One test reads a plain xmahjongg text,
 * whose layout takes its name from the file, and checks that the bytes on disk stay the same. The
 * other collects the exact messages for paths that must be refused, from a missing file to one
 * with unknown content.
 */
#include "formats/formats.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tilvard::formats {
namespace {

using tilvard::testing::TempDir;

// Turns the outcome into text: the error message, or "accepted" when nothing is thrown, which then
// fails the comparison with a readable difference.
std::string messageOf(const std::filesystem::path& file) {
    try {
        readLayouts(file);
    } catch (const FormatError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(ReadFiles, DetectsTheFormatAndLeavesTheFileAsItWas) {
    TempDir dir;
    const std::string bytes = "# by hand\n0 0 0\n0 2 0\n";
    tilvard::testing::writeBytes(dir / "plain", bytes);
    const std::vector<ImportedLayout> layouts = readLayouts(dir / "plain");
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0].name, "plain");
    EXPECT_EQ(layouts[0].tiles.size(), 2u);
    EXPECT_EQ(tilvard::testing::readBytes(dir / "plain"), bytes);
}

TEST(ReadFiles, RefusesWhatIsNoLayoutFileWithAMessage) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder.map");
    // Opening a pipe for reading normally blocks until a writer appears, so a reader that did not
    // refuse it could hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe.lay").c_str(), 0600), 0);
    // One byte over the limit is the smallest size that must be refused.
    tilvard::testing::writeBytes(dir / "big.mah", std::string(kMaxInputBytes + 1, ' '));
    tilvard::testing::writeBytes(dir / "notes.txt", "nothing here\n");
    struct Case {
        std::filesystem::path file;
        std::string reason;
    };
    const Case cases[] = {
        {dir / "missing.map", "nelze otevrit: soubor nebo adresar neexistuje"},
        {dir / "folder.map", "nelze cist: neni to obycejny soubor"},
        {dir / "pipe.lay", "nelze cist: neni to obycejny soubor"},
        {dir / "big.mah", "nelze cist: soubor je vetsi nez 16 MiB"},
        {dir / "notes.txt", "neznamy format rozvrzeni"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf(c.file), "Soubor " + c.file.string() + ": " + c.reason);
    }
}

} // namespace
} // namespace tilvard::formats
