/*
 * Pins three rules for the target of a save: which name the file gets, whether it lies directly in
 * a given folder, and whether something already there bars replacing it. The first is tested on
 * names alone, the other two against real directories and files made in a TempDir.
 */
#include "layoutfile/save_rules.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tilvard::layoutfile {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::writeBytes;

TEST(SaveRules, AppendsTheExtensionUnlessTheNameHasItInAnyCase) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // Only the end of the last path component counts: the .mjo in /p.mjo/layout does not help, and
    // /p/.mjo already has the extension, although std::filesystem would see none there.
    const Case cases[] = {
        {"/p/layout", "/p/layout.mjo"},
        {"/p/layout.txt", "/p/layout.txt.mjo"},
        {"/p/LAYOUT.MJO", "/p/LAYOUT.MJO"},
        {"/p/a.mJo", "/p/a.mJo"},
        {"/p/a.mjo.bak", "/p/a.mjo.bak.mjo"},
        {"/p/a.mjox", "/p/a.mjox.mjo"},
        {"/p.mjo/layout", "/p.mjo/layout.mjo"},
        {"/p/.mjo", "/p/.mjo"},
        {"layout", "layout.mjo"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withLayoutExtension(c.name), c.expected) << c.name;
    }
}

TEST(SaveRules, AcceptsOnlyTheFolderItselfByItsRealDirectory) {
    TempDir root;
    const fs::path program = root / "Prog";
    fs::create_directories(program / "sub");
    // Differs from Prog only in case, so the test needs a file system that tells the two apart.
    fs::create_directory(root / "prog");
    fs::create_directory(root / "other");
    fs::create_directory_symlink(program, root / "link");
    struct Case {
        std::string name;
        bool accepted;
    };
    // No a.mjo exists in any of these folders: it is the folder part of the name that must
    // resolve, and a missing folder gives false.
    const Case cases[] = {
        {(program / "a.mjo").string(), true},
        {(root / "link" / "a.mjo").string(), true},
        {(program / "sub" / ".." / "a.mjo").string(), true},
        {(root / "other" / ".." / "Prog" / "a.mjo").string(), true},
        {program.string() + "//a.mjo", true},
        {(program / "sub" / "a.mjo").string(), false},
        {(root / "prog" / "a.mjo").string(), false},
        {(root / "other" / "a.mjo").string(), false},
        {(root / "a.mjo").string(), false},
        {(program / "missing" / "a.mjo").string(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(liesDirectlyIn(c.name, program), c.accepted) << c.name;
    }
}

TEST(SaveRules, TellsFilesThatMayNotBeReplaced) {
    TempDir dir;
    writeBytes(dir / "writable.mjo", "x");
    writeBytes(dir / "readonly.mjo", "x");
    ::chmod((dir / "readonly.mjo").c_str(), 0444);
    writeBytes(dir / "nobits.mjo", "x");
    ::chmod((dir / "nobits.mjo").c_str(), 0);
    // A plain file used as a folder makes the lookup fail with an error other than "no such file",
    // and that counts as bad, whereas missing.mjo is fine because there is nothing to replace.
    writeBytes(dir / "plain", "x");
    struct Case {
        fs::path file;
        bool bad;
    };
    const Case cases[] = {
        {dir / "missing.mjo", false},        {dir / "writable.mjo", false},
        {dir / "readonly.mjo", true},        {dir / "nobits.mjo", true},
        {dir / "plain" / "below.mjo", true}, // its attributes cannot be read
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hasBadAttributes(c.file), c.bad) << c.file;
    }
}

} // namespace
} // namespace tilvard::layoutfile
