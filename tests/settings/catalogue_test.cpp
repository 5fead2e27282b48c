#include "os/errors.h"
#include "os/file_io_testing.h"
#include "settings/extern.h"
#include "settings/settings_text.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace tilvard::settings {
namespace {

namespace fs = std::filesystem;
using tilvard::testing::readBytes;
using tilvard::testing::ScopedEnvironment;
using tilvard::testing::TempDir;
using tilvard::testing::touch;
using tilvard::testing::writeBytes;

// A program directory of its own, sorted by the root collation whatever the test runs under.
class Catalogue : public ::testing::Test {
protected:
    fs::path file() const { return dir / "extdat.txt"; }
    void TearDown() override { os::testing::setWriteFaultAfter(std::nullopt); }

    ScopedEnvironment locale{"LC_ALL", "C"};
    TempDir dir;
};

TEST_F(Catalogue, ListsEveryKindOfMatchingEntryWithoutRegardToCase) {
    touch(dir / "a.mjo");
    touch(dir / "B.MJO");
    touch(dir / ".mjo");                 // nothing before the extension: an empty name
    touch(dir / ".hidden.mjo");          // hidden files count
    fs::create_directory(dir / "x.mjo"); // so do directories
    fs::create_symlink("nowhere", dir / "dangling.mjo");
    ASSERT_EQ(::mkfifo((dir / "pipe.Mjo").c_str(), 0600), 0);
    touch(dir / "c.mjo.bak");
    touch(dir / "d.mjox");
    touch(dir / "mjo");
    EXPECT_EQ(listFiles(dir.path(), "*.mjo"), ",.hidden,a,B,dangling,pipe,x,");
}

TEST_F(Catalogue, CutsTheLastFourBytesWhateverTheyAre) {
    touch(dir / "\xC5\xBE"
                "aba.mjo"); // a name in UTF-8 keeps its bytes
    touch(dir / "a.b.mjo");
    EXPECT_EQ(listFiles(dir.path(), "*.mjo"), "a.b,\xC5\xBE"
                                              "aba,");
}

TEST_F(Catalogue, FindsTheSubfolderWithoutRegardToCase) {
    fs::create_directory(dir / "POTISKY");
    touch(dir / "POTISKY" / "Zen.SWF");
    touch(dir / "POTISKY" / "classic.swf");
    touch(dir / "POTISKY" / "readme.txt");
    EXPECT_EQ(listFiles(dir.path(), "potisky\\*.swf"), "classic,Zen,");
    EXPECT_EQ(listFiles(dir.path(), "odmeny\\*.swf"), "");
}

TEST_F(Catalogue, PrefersTheFolderSpeltExactly) {
    fs::create_directory(dir / "Potisky");
    touch(dir / "Potisky" / "other.swf");
    fs::create_directory(dir / "potisky");
    touch(dir / "potisky" / "mine.swf");
    EXPECT_EQ(listFiles(dir.path(), "potisky\\*.swf"), "mine,");
}

TEST_F(Catalogue, AFileNamedLikeTheFolderGivesNoEntries) {
    touch(dir / "odmeny");
    EXPECT_EQ(listFiles(dir.path(), "odmeny\\*.swf"), "");
}

TEST_F(Catalogue, RefreshGivesTheExactBytesAndIsIdempotent) {
    touch(dir / "a.mjo");
    touch(dir / "B.mjo");
    fs::create_directory(dir / "potisky");
    touch(dir / "potisky" / "classic.swf");
    touch(dir / "potisky" / "Zen.swf");
    const std::string expected = "vysl=1&styl=1&jzk=cz&hlasky=1&graf=0&zvuk=1&potisk=classic.swf"
                                 "&upo=1&mah=a,B,&ptsk=classic,Zen,&odm=";
    refreshCatalogue(dir.path());
    EXPECT_EQ(readBytes(file()), expected);
    refreshCatalogue(dir.path());
    EXPECT_EQ(readBytes(file()), expected);
}

struct PotiskCase {
    const char* what;
    std::string potisk;
    std::string expected;
};

// With potisky holding classic.swf, Zen.swf and the directory dir.swf, and a plain file
// x.swf next to the program and in potisky/sub.
TEST_F(Catalogue, KeepsANamedFaceSetOnlyWhenItIsAPlainFileOfTheFolder) {
    const PotiskCase cases[] = {
        {"an existing face set", "Zen.swf", "Zen.swf"},
        {"capitals are kept", "Classic.SWF", "Classic.SWF"},
        {"a missing face set", "gone.swf", "classic.swf"},
        {"empty text", "", "classic.swf"},
        {"a directory is no face set", "dir.swf", "classic.swf"},
        {"the folder itself", ".", "classic.swf"},
        {"a way out of the folder", "../x.swf", "classic.swf"},
        {"a way up", "..", "classic.swf"},
        {"a subfolder", "sub/x.swf", "classic.swf"},
        {"a subfolder the other way", "sub\\x.swf", "classic.swf"},
    };
    fs::create_directory(dir / "potisky");
    touch(dir / "potisky" / "classic.swf");
    touch(dir / "potisky" / "Zen.swf");
    fs::create_directory(dir / "potisky" / "dir.swf");
    fs::create_directory(dir / "potisky" / "sub");
    touch(dir / "potisky" / "sub" / "x.swf");
    touch(dir / "x.swf");
    for (const PotiskCase& c : cases) {
        writeBytes(file(), "potisk=" + c.potisk);
        refreshCatalogue(dir.path());
        EXPECT_EQ(readSetting(dir.path(), "potisk"), c.expected) << c.what;
    }
}

TEST_F(Catalogue, WithoutFaceSetsThePointerBecomesEmpty) {
    refreshCatalogue(dir.path());
    EXPECT_EQ(readBytes(file()), "vysl=1&styl=1&jzk=cz&hlasky=1&graf=0&zvuk=1&potisk=&upo=1"
                                 "&mah=&ptsk=&odm=");
    fs::create_directory(dir / "potisky");
    refreshCatalogue(dir.path());
    EXPECT_EQ(readSetting(dir.path(), "potisk"), "");
}

TEST_F(Catalogue, ShortcutsSwitchUpo) {
    refreshCatalogue(dir.path());
    EXPECT_EQ(readSetting(dir.path(), "upo"), "1");
    touch(dir / "Hra.LNK");
    refreshCatalogue(dir.path());
    EXPECT_EQ(readSetting(dir.path(), "upo"), "0");
    fs::remove(dir / "Hra.LNK");
    refreshCatalogue(dir.path());
    EXPECT_EQ(readSetting(dir.path(), "upo"), "1");
}

// The first face set comes from the list as reading finds it: here a key written with
// capitals before the one the refresh writes, and a list without any comma.
TEST_F(Catalogue, ThePointerFollowsTheListReadBackFromTheFile) {
    fs::create_directory(dir / "potisky");
    touch(dir / "potisky" / "classic.swf");
    writeBytes(file(), "PTSK=old,&potisk=gone.swf");
    refreshCatalogue(dir.path());
    EXPECT_EQ(readBytes(file()), "PTSK=old,&potisk=old.swf&mah=&ptsk=classic,&upo=1&odm=");
    writeBytes(file(), "PTSK=nocomma&potisk=gone.swf");
    refreshCatalogue(dir.path());
    EXPECT_EQ(readSetting(dir.path(), "potisk"), ".swf");
}

TEST_F(Catalogue, KeysWrittenBeforeAFailureStayWritten) {
    for (int i = 0; i < 50; ++i) {
        touch(dir / ("layout" + std::to_string(i) + ".mjo"));
    }
    fs::create_directory(dir / "potisky");
    touch(dir / "potisky" / "classic.swf");
    writeBytes(file(), std::string(defaultContent));
    // The first rewrite fits in the limit, the second (which adds "ptsk") does not.
    const std::string afterMah = withSetting(defaultContent, "mah", listFiles(dir.path(), "*.mjo"));
    os::testing::setWriteFaultAfter(afterMah.size());
    EXPECT_THROW(refreshCatalogue(dir.path()), os::IoError);
    EXPECT_EQ(readBytes(file()), afterMah);
    EXPECT_EQ(tilvard::testing::sortedEntries(dir.path()).size(), 52u);
}

} // namespace
} // namespace tilvard::settings
