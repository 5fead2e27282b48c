/*
 * Runs the built program as a separate process in its generator mode and judges it by exit status,
 * output and what is left on disk. A successful run must replace the layout file with a dealt
 * version of the same tiles; a failed one must leave the old bytes. Most tests follow one path:
 * write a layout into a temporary directory, run the program on it, then check the file and the
 * directory listing, where a leftover helper file would show. The later tests put the rewriting
 * under strain with links, a full disk, size limits, locks and concurrent runs.
 */
#include "layoutfile/face_deal.h"
#include "layoutfile/layout_reader.h"
#include "support/layout_fixture.h"
#include "support/program_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>

#ifndef TILVARD_EXAMPLES_DIR
#error "TILVARD_EXAMPLES_DIR must name the examples folder"
#endif

namespace tilvard {
namespace {

namespace fs = std::filesystem;
using testing::Place;
using testing::ProgramCopy;
using testing::readBytes;
using testing::RunOptions;
using testing::sortedEntries;
using testing::TempDir;
using testing::writeBytes;

// Four tiles, two on each of two layers. The lists run in removal order, so the upper pair (5, 4)
// and (7, 4) on layer 2 stands before the same two positions on layer 1.
const std::string kWorkedExample =
    "manual=1&v=2,2,0,0,0,0,0&i=1,2,1,2&p=2,2,1,1&x=5,7,5,7&y=4,4,4,4&l=1,2&e=2,2"
    "&k21=2,2,0,1&k22=0,1,0,0,0,2&k11=2,2,0,0,0,0,0,1&k12=0,1,0,0,0,0,0,0,0,2&ok=1&slozit=3";

std::string example(const std::string& name) {
    return readBytes(fs::path(TILVARD_EXAMPLES_DIR) / name);
}

// The numbers of one variable of a layout file, for instance "&o=".
std::vector<int> listOf(const std::string& bytes, const std::string& name) {
    // The caller passes the name with its '&' and '=', so that it cannot match the tail of a
    // longer name. A variable that is not there gives an empty list.
    const std::size_t start = bytes.find(name);
    if (start == std::string::npos) {
        return {};
    }
    // For the last variable of a file, end is npos; the length below is then far too large, and
    // substr cuts it to what is left.
    const std::size_t end = bytes.find('&', start + name.size());
    std::istringstream list(bytes.substr(start + name.size(), end - start - name.size()));
    std::vector<int> numbers;
    std::string number;
    while (std::getline(list, number, ',')) {
        numbers.push_back(std::stoi(number));
    }
    return numbers;
}

bool belongTogether(int a, int b) {
    // Each pair is stored with its smaller face first, which is why the lookup sorts a and b.
    const std::set<std::pair<int, int>> mixed = {{35, 37}, {36, 38}, {39, 41}, {40, 42}};
    return (a == b && a >= 1 && a <= 34) || mixed.count({std::min(a, b), std::max(a, b)}) == 1;
}

// The order is by layer, column and row, so that two files can be compared as sets of tiles
// whatever order they list them in. The casts restore negative coordinates from the stored bytes.
std::vector<Place> sortedTiles(const layoutfile::LayoutFileContents& contents) {
    std::vector<Place> tiles;
    for (int k = 0; k < contents.tileCount; ++k) {
        tiles.push_back({static_cast<std::int8_t>(contents.columns[k]),
                         static_cast<std::int8_t>(contents.rows[k]), contents.layers[k]});
    }
    std::sort(tiles.begin(), tiles.end(), [](const Place& a, const Place& b) {
        return std::tie(a.layer, a.x, a.y) < std::tie(b.layer, b.x, b.y);
    });
    return tiles;
}

// Checks a rewritten file: a generated file of the same tiles, cleared in its own order, with
// the faces of every pair belonging together.
void expectDealtVersionOf(const std::string& original, const std::string& dealt) {
    // A failed ASSERT leaves only this helper; the test that called it goes on with its next
    // check.
    ASSERT_EQ(dealt.substr(0, 9), "manual=0&");
    const layoutfile::LayoutFileContents before = layoutfile::readLayoutFile(original, "before");
    const layoutfile::LayoutFileContents after = layoutfile::readLayoutFile(dealt, "after");
    ASSERT_EQ(after.outcome, layoutfile::ReadOutcome::Loaded);
    EXPECT_EQ(sortedTiles(after), sortedTiles(before));

    testing::LayoutFixture loaded;
    layoutfile::addTilesFromFile(loaded.model, after);
    // Entry k of the file becomes step k of the solution, so the check below fails if a tile is
    // listed before it can be removed.
    for (int k = 0; k < after.tileCount; ++k) {
        loaded.model.solutionOrder[k] =
            loaded.tileAt({static_cast<std::int8_t>(after.columns[k]),
                           static_cast<std::int8_t>(after.rows[k]), after.layers[k]});
    }
    EXPECT_EQ(testing::clearingOrderViolations(loaded.model), "");

    const std::vector<int> faces = listOf(dealt, "&o=");
    ASSERT_EQ(faces.size(), static_cast<std::size_t>(after.tileCount));
    // Faces stand in the same order as the tiles, so entries 0 and 1 are removed together, then 2
    // and 3. The bound k + 1 keeps a list of odd length from being read past its end.
    for (std::size_t k = 0; k + 1 < faces.size(); k += 2) {
        EXPECT_TRUE(belongTogether(faces[k], faces[k + 1])) << faces[k] << "," << faces[k + 1];
    }
    // Only a layout of 144 tiles uses up the full set; for a smaller one the number of copies of a
    // face is not fixed.
    if (faces.size() == 144) {
        std::map<int, int> copies;
        for (const int face : faces) {
            ++copies[face];
        }
        for (int face = 1; face <= layoutfile::kFaceCount; ++face) {
            EXPECT_EQ(copies[face], face <= 34 ? 4 : 1) << face;
        }
    }
}

// GoogleTest builds a new fixture for each test, so each one starts with its own copy of the
// program and its own temporary directory, and no file carries over.
class Generator : public ::testing::Test {
protected:
    // Waits for the program and returns its result, so a test that has to act while the program
    // runs must call this from another thread.
    testing::ProcessResult generate(const fs::path& file) const {
        return program.run({"generator", file.string()});
    }

    // The program's directory is separate from the layout's, so that a file written beside the
    // executable by mistake can be noticed.
    ProgramCopy program;
    TempDir dir;
};

TEST_F(Generator, DealsGoodLayoutsAndRewritesThemInPlace) {
    // The layouts share one file name, each overwriting the dealt file of the one before.
    const std::pair<const char*, std::string> layouts[] = {
        {"the worked example", kWorkedExample},
        {"pyramida.mjo", example("pyramida.mjo")},
        {"schody.mjo", example("schody.mjo")},
    };
    for (const auto& [name, bytes] : layouts) {
        writeBytes(dir / "layout.mjo", bytes);
        const auto result = generate(dir / "layout.mjo");
        EXPECT_EQ(result.exitCode, 0) << name << ": " << result.standardError;
        EXPECT_EQ(result.standardError, "Vse probehlo vporadku\n") << name;
        EXPECT_EQ(result.standardOutput, "") << name;
        expectDealtVersionOf(bytes, readBytes(dir / "layout.mjo"));
        EXPECT_EQ(sortedEntries(dir.path()), std::vector<std::string>{"layout.mjo"}) << name;
    }
}

TEST_F(Generator, TakesAFileNameRelativeToTheWorkingDirectory) {
    writeBytes(dir / "a.txt", kWorkedExample);
    RunOptions options;
    options.workingDirectory = dir.path();
    const auto result = program.run({"generator", "a.txt"}, options);
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    expectDealtVersionOf(kWorkedExample, readBytes(dir / "a.txt"));
    // The program's own directory must still hold just the executable: the relative name was
    // resolved against the working directory.
    EXPECT_EQ(sortedEntries(program.directory()), std::vector<std::string>{"tilvard"});
}

// Places tiles on a grid of 10 by 10 per layer, two units apart so that none overlap. For 145,
// tile 144 goes to layer 2, column 8, row 8, and the header counts 100 and 45. The header matches
// the tiles only for counts from 100 to 200.
std::string manyTiles(int count) {
    std::string layers;
    std::string columns;
    std::string rows;
    for (int i = 0; i < count; ++i) {
        const char* comma = i == 0 ? "" : ",";
        layers += comma + std::to_string(1 + i / 100);
        columns += comma + std::to_string(2 * (i % 10));
        rows += comma + std::to_string(2 * ((i % 100) / 10));
    }
    return "manual=1&v=100," + std::to_string(count - 100) + ",0,0,0,0,0&p=" + layers +
           "&x=" + columns + "&y=" + rows;
}

TEST_F(Generator, LeavesTheFileAsItWasWhenItCannotDealIt) {
    struct Case {
        const char* what;
        std::string bytes;
        int exitCode;
        std::string message; // the whole of standard error, "@" standing for the file
    };
    // A layout that cannot be dealt ends with status 0 and a message; only the number that cannot
    // be converted gives 1. One tile and 145 tiles are refused for their number, while three pass
    // that check and have no solution. Files that break off before their tiles are complete are
    // reported like a wrong number of tiles. In the first case the two tiles lie on top of each
    // other, so they are never free together.
    const Case cases[] = {
        {"no solution", "manual=1&v=1,1,0,0,0,0,0&p=1,2&x=1,1&y=1,1", 0, "Neexistuje reseni\n"},
        {"an odd tile total", "manual=1&v=3,0,0,0,0,0,0&p=1,1,1&x=1,3,5&y=1,1,1", 0,
         "Neexistuje reseni\n"},
        {"one tile", "manual=1&v=1,0,0,0,0,0,0&p=1&x=1&y=1", 0, "Nepovoleny pocet kostek\n"},
        {"145 tiles", manyTiles(145), 0, "Nepovoleny pocet kostek\n"},
        {"no header", kWorkedExample.substr(1), 0, "Nepovoleny pocet kostek\n"},
        {"a header without positions", "manual=1&v=2,0,0,0,0,0,0", 0, "Nepovoleny pocet kostek\n"},
        {"the end before the rows", kWorkedExample.substr(0, kWorkedExample.find("&y=")), 0,
         "Nepovoleny pocet kostek\n"},
        {"an empty file", "", 0, "Nepovoleny pocet kostek\n"},
        {"a number that is no decimal integer", "manual=1&v=2,0,0,0,0,0,0&p=1,1&x=1,3&y=1,x", 1,
         "tilvard: Soubor @: 'x' neni platne cele cislo\n"},
    };
    for (const Case& c : cases) {
        writeBytes(dir / "layout.mjo", c.bytes);
        const auto result = generate(dir / "layout.mjo");
        std::string message = c.message;
        // The path is known only at run time, so the placeholder is filled in here; messages
        // without one stay as they are.
        if (const std::size_t at = message.find('@'); at != std::string::npos) {
            message.replace(at, 1, (dir / "layout.mjo").string());
        }
        EXPECT_EQ(result.exitCode, c.exitCode) << c.what;
        EXPECT_EQ(result.standardError, message) << c.what;
        EXPECT_EQ(readBytes(dir / "layout.mjo"), c.bytes) << c.what;
        EXPECT_EQ(sortedEntries(dir.path()), std::vector<std::string>{"layout.mjo"}) << c.what;
    }
}

TEST_F(Generator, EndsWithAnErrorNamingAMissingFile) {
    const auto result = generate(dir / "missing.mjo");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError, "tilvard: Soubor " + (dir / "missing.mjo").string() +
                                        ": nelze otevrit: soubor nebo adresar neexistuje\n");
    // The failed run must not have created the file it was asked for.
    EXPECT_TRUE(sortedEntries(dir.path()).empty());
}

TEST_F(Generator, WithoutAFileNameEndsWithAnErrorAndWritesNothing) {
    RunOptions options;
    options.workingDirectory = dir.path();
    const auto result = program.run({"generator"}, options);
    EXPECT_EQ(result.exitCode, 1);
    // Only the shape is fixed, exactly one line on standard error; its wording is left open.
    EXPECT_EQ(std::count(result.standardError.begin(), result.standardError.end(), '\n'), 1)
        << result.standardError;
    EXPECT_TRUE(sortedEntries(dir.path()).empty());
    EXPECT_EQ(sortedEntries(program.directory()), std::vector<std::string>{"tilvard"});
}

TEST_F(Generator, RefusesAReadOnlyFileWithAnError) {
    writeBytes(dir / "layout.mjo", kWorkedExample);
    ::chmod((dir / "layout.mjo").c_str(), 0444);
    // The mode of a file does not stop another file from being renamed over it, as that needs
    // write permission on the directory only. The refusal therefore has to come from the program
    // looking at the file itself.
    const auto result = generate(dir / "layout.mjo");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError, "tilvard: Soubor " + (dir / "layout.mjo").string() +
                                        ": nelze zapsat: soubor je jen pro cteni\n");
    EXPECT_EQ(readBytes(dir / "layout.mjo"), kWorkedExample);
    EXPECT_EQ(sortedEntries(dir.path()), std::vector<std::string>{"layout.mjo"});
}

TEST_F(Generator, WritesThroughASymbolicLinkAndKeepsIt) {
    fs::create_directory(dir / "real");
    writeBytes(dir / "real" / "layout.mjo", kWorkedExample);
    ::chmod((dir / "real" / "layout.mjo").c_str(), 0604);
    // The target is relative to the link's own directory, not to the working directory of the
    // program.
    fs::create_symlink("real/layout.mjo", dir / "link.mjo");
    const auto result = generate(dir / "link.mjo");
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    // Renaming a new file over the link's name would leave a plain file here and the old layout in
    // the other directory.
    EXPECT_TRUE(fs::is_symlink(dir / "link.mjo"));
    expectDealtVersionOf(kWorkedExample, readBytes(dir / "real" / "layout.mjo"));
    // 0604 is a mode that a newly created file would hardly get by default, so finding it again
    // shows that it was carried over.
    EXPECT_EQ(fs::status(dir / "real" / "layout.mjo").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    EXPECT_EQ(sortedEntries(dir / "real"), std::vector<std::string>{"layout.mjo"});
}

// A full disk for real: a small file system filled up, when this process may mount one.
TEST_F(Generator, AFullDiskLeavesTheOldFile) {
    fs::create_directory(dir / "small");
    // Mounting needs privileges that an ordinary user lacks, hence the skip instead of a failure.
    if (::mount("tmpfs", (dir / "small").c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    const std::string bytes = example("pyramida.mjo");
    // The layout is written before the filler, while there is still room for it.
    writeBytes(dir / "small" / "layout.mjo", bytes);
    {
        // Writes blocks of 4096 bytes until the stream fails. The enclosing scope closes the
        // filler before the program starts, so that its buffered data is settled too.
        std::ofstream filler(dir / "small" / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    const auto result = generate(dir / "small" / "layout.mjo");
    // These checks are EXPECT and not ASSERT, so that a failure still reaches the unmount at the
    // end.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.standardError.find("na disku neni misto"), std::string::npos)
        << result.standardError;
    EXPECT_EQ(readBytes(dir / "small" / "layout.mjo"), bytes);
    EXPECT_EQ(sortedEntries(dir / "small"), (std::vector<std::string>{"filler", "layout.mjo"}));
    ::umount((dir / "small").c_str());
}

// A layout that is no plain file is never opened for reading (a FIFO would block the open, a
// device would feed bytes without end), and a file past the size limit is never read.
TEST_F(Generator, RefusesSpecialAndHugeFilesAtOnce) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture anything and get the path
        // as their argument.
        void (*make)(const fs::path&);
        const char* reason;
    };
    const Case cases[] = {
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "nelze cist: neni to obycejny soubor"},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "nelze cist: neni to obycejny soubor"},
        {"a link to /dev/urandom", [](const fs::path& f) { fs::create_symlink("/dev/urandom", f); },
         "nelze cist: neni to obycejny soubor"},
        {"a 2 GB sparse file",
         [](const fs::path& f) {
             // The temporary stream creates an empty file, which the next line stretches to 2 *
             // 2^30 bytes without writing any data, so the case costs hardly any disk space.
             std::ofstream{f};
             fs::resize_file(f, std::uintmax_t{2} << 30);
         },
         "nelze cist: soubor je vetsi nez 16 MiB"},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / "layout.mjo";
        // Clears away what the case before made; in the first round there is nothing to remove,
        // which is no error.
        fs::remove(file);
        c.make(file);
        // symlink_status does not follow links, so the comparison after the run notices a link or
        // FIFO that was replaced by a plain file.
        const auto before = fs::symlink_status(file).type();
        const auto result = generate(file);
        // A program that opened the FIFO or read a device to its end would hang, and the time
        // limit of the run would report it here.
        EXPECT_FALSE(result.timedOut) << c.what;
        EXPECT_EQ(result.exitCode, 1) << c.what;
        EXPECT_EQ(result.standardError, "tilvard: Soubor " + file.string() + ": " + c.reason + "\n")
            << c.what;
        EXPECT_EQ(fs::symlink_status(file).type(), before) << c.what;
        EXPECT_EQ(sortedEntries(dir.path()), std::vector<std::string>{"layout.mjo"}) << c.what;
    }
}

// Runs on one file at once: each deals the file the one before left, none is lost or mixed.
TEST_F(Generator, ConcurrentRunsOnOneFileEachLeaveAWholeDealtFile) {
    writeBytes(dir / "layout.mjo", kWorkedExample);
    // Sized before the threads start and never resized, so each thread can write its own element
    // without a lock.
    std::vector<testing::ProcessResult> results(8);
    std::vector<std::thread> runs;
    for (std::size_t i = 0; i < results.size(); ++i) {
        // The index is copied, because the loop changes i while the threads are running.
        runs.emplace_back([&, i] { results[i] = generate(dir / "layout.mjo"); });
    }
    for (std::thread& run : runs) {
        run.join();
    }
    for (const auto& result : results) {
        EXPECT_EQ(result.exitCode, 0) << result.standardError;
        EXPECT_EQ(result.standardError, "Vse probehlo vporadku\n");
    }
    // From the second run on, the input is already a dealt file, so this also shows that a dealt
    // file can be dealt again.
    expectDealtVersionOf(kWorkedExample, readBytes(dir / "layout.mjo"));
    EXPECT_EQ(sortedEntries(dir.path()), std::vector<std::string>{"layout.mjo"});
}

// While another process holds the file's lock, the generator waits and changes nothing.
TEST_F(Generator, WaitsForAnotherWriterOfTheSameFile) {
    writeBytes(dir / "layout.mjo", kWorkedExample);
    // O_CLOEXEC matters here: a flock lock belongs to the open file, and a child process that
    // inherited the descriptor would keep the lock after it is closed below.
    const int held = ::open((dir / "layout.mjo").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // Both ASSERTs stand before the thread starts, since leaving the test with an unjoined thread
    // would terminate the whole test program.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    testing::ProcessResult result;
    std::thread run([&] { result = generate(dir / "layout.mjo"); });
    // Gives a program that ignores the lock time to write. On a slow machine the pause may miss
    // such a write, but it cannot make a correct program fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(readBytes(dir / "layout.mjo"), kWorkedExample) << "written under a held lock";
    ::close(held);
    // The result belongs to the other thread until it is joined, so it is read only afterwards.
    run.join();
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    expectDealtVersionOf(kWorkedExample, readBytes(dir / "layout.mjo"));
}

// Past a file size limit (ulimit -f) the write fails like any other: one line, exit status 1,
// the old file and nothing else.
TEST_F(Generator, AFileSizeLimitIsAnOrdinaryWriteFailure) {
    if (!fs::exists("/usr/bin/prlimit")) {
        GTEST_SKIP() << "no prlimit";
    }
    // The dealt file has to exceed the limit of 4096 bytes for the write to fail, so the short
    // worked example would not do.
    const std::string bytes = example("pyramida.mjo");
    writeBytes(dir / "layout.mjo", bytes);
    RunOptions options;
    options.workingDirectory = dir.path();
    const auto result =
        testing::runProcess({"/usr/bin/prlimit", "--fsize=4096", program.executable().string(),
                             "generator", "layout.mjo"},
                            options);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError, "tilvard: Soubor layout.mjo: nelze zapsat: soubor je prilis "
                                    "velky\n");
    EXPECT_EQ(readBytes(dir / "layout.mjo"), bytes);
    EXPECT_EQ(sortedEntries(dir.path()), std::vector<std::string>{"layout.mjo"});
}

TEST_F(Generator, RewritesFilesWithTheLongestNamesAndKeepsTheirAttributes) {
    // File names are usually limited to 255 bytes. A name of 251 leaves room for four more, so a
    // helper file named by a longer addition to it could not be created.
    for (const std::size_t length : {std::size_t{241}, std::size_t{251}}) {
        const std::string name = std::string(length - 4, 'n') + ".mjo";
        writeBytes(dir / name, kWorkedExample);
        // Not every file system supports user attributes; where setting one fails, the rest of the
        // test still runs.
        const bool attribute = ::setxattr((dir / name).c_str(), "user.tilvard", "kept", 4, 0) == 0;
        const auto result = generate(dir / name);
        EXPECT_EQ(result.exitCode, 0) << result.standardError;
        expectDealtVersionOf(kWorkedExample, readBytes(dir / name));
        if (attribute) {
            // The attribute comes back as four bytes without a terminator; the zeroed buffer
            // supplies it.
            char value[8] = {};
            EXPECT_EQ(::getxattr((dir / name).c_str(), "user.tilvard", value, sizeof value), 4);
            EXPECT_EQ(std::string(value), "kept");
        }
        EXPECT_EQ(sortedEntries(dir.path()), std::vector<std::string>{name});
        // Removed so that the listing in the next round holds one name again.
        fs::remove(dir / name);
    }
}

TEST_F(Generator, RefusesAFileWithSeveralHardLinks) {
    writeBytes(dir / "layout.mjo", kWorkedExample);
    // Replacing the file under one name would leave the other name with the old contents, so the
    // program has to refuse.
    fs::create_hard_link(dir / "layout.mjo", dir / "other.mjo");
    const auto result = generate(dir / "layout.mjo");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError,
              "tilvard: Soubor " + (dir / "layout.mjo").string() +
                  ": nelze zapsat: soubor ma vice pevnych odkazu a nahrazeni by je rozdelilo\n");
    EXPECT_EQ(readBytes(dir / "other.mjo"), kWorkedExample);
    // A count of 2 shows that both names still lead to the same file.
    EXPECT_EQ(fs::hard_link_count(dir / "layout.mjo"), 2u);
}

} // namespace
} // namespace tilvard
