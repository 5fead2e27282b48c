#include "os/file_io.h"
#include "support/program_copy.h"
#include "support/temp_dir.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#ifndef TILVARD_SADA_EXECUTABLE
#error "TILVARD_SADA_EXECUTABLE must name the built batch tool"
#endif
#ifndef TILVARD_EXAMPLES_DIR
#error "TILVARD_EXAMPLES_DIR must name the examples folder"
#endif

// The file-safety promises attacked through the built executables: waits for the rewrite lock
// while the path changes under them, outputs that two runs create at once, and a file size
// limit.
namespace tilvard {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProcessResult;
using testing::ProgramCopy;
using testing::readBytes;
using testing::sortedEntries;
using testing::TempDir;
using testing::writeBytes;

constexpr const char* kDefaults =
    "vysl=1&styl=1&jzk=cz&hlasky=1&graf=0&zvuk=1&potisk=potisky.swf&upo=1";

fs::path example(const std::string& name) {
    return fs::path(TILVARD_EXAMPLES_DIR) / name;
}

ProgramCopy sadaCopy() {
    return ProgramCopy(fs::path(TILVARD_SADA_EXECUTABLE));
}

testing::RunOptions patient() {
    testing::RunOptions options;
    options.timeout = std::chrono::seconds(60);
    return options;
}

// Runs the program on a thread of its own while the test goes on.
class Background {
public:
    Background(const ProgramCopy& program, std::vector<std::string> arguments)
        : thread_([&program, arguments = std::move(arguments), this] {
              result_ = program.run(arguments, patient());
              finished_ = true;
          }) {}
    ~Background() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    bool finished() const { return finished_; }
    ProcessResult result() {
        thread_.join();
        return result_;
    }

private:
    ProcessResult result_;
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

// While the test holds the lock of the file a job rewrites, the path is turned into a link to
// another file. The job must not wait on a lock it holds itself: it writes through the link
// once the test lets go, and it says what it waited for.
TEST(LockWaitProcess, AJobWhosePathBecomesALinkWhileItWaitsWritesThroughIt) {
    const ProgramCopy tilvard;
    const ProgramCopy sada = sadaCopy();
    const std::string layout = readBytes(example("ctverec.mjo"));
    const struct {
        const char* name;
        const ProgramCopy& program;
        std::string file;
        std::string original;
        std::vector<std::string> arguments;
        std::string expectedStart;
    } cases[] = {
        {"zmena", tilvard, "extdat.txt", kDefaults, {"zmena", "klic", "hodnota"}, "vysl=1"},
        {"generator", tilvard, "f.mjo", layout, {"generator"}, "manual=0&"},
        {"rozdej", sada, "f.mjo", layout, {"rozdej", "--seed", "3"}, "manual=0&"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path directory = c.program.directory();
        const fs::path path = directory / c.file;
        const fs::path other = directory / ("jiny-" + c.file);
        writeBytes(path, c.original);
        writeBytes(other, c.original);
        std::vector<std::string> arguments = c.arguments;
        if (c.file != "extdat.txt") {
            arguments.insert(arguments.begin() + 1, path.string());
        }
        const int holder = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(holder, LOCK_EX), 0);
        Background job(c.program, arguments);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        EXPECT_FALSE(job.finished()) << "did not wait for the lock";
        fs::remove(path);
        fs::create_symlink(other.filename(), path);
        ::close(holder);
        const ProcessResult result = job.result();
        EXPECT_FALSE(result.timedOut) << "waited on its own lock";
        EXPECT_EQ(result.exitCode, 0) << result.standardError;
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_TRUE(readBytes(other).starts_with(c.expectedStart)) << readBytes(other);
        if (std::string(c.name) == "zmena") {
            EXPECT_THAT(readBytes(other), HasSubstr("&klic=hodnota"));
        }
        EXPECT_THAT(result.standardError, HasSubstr("Soubor " + path.string() +
                                                    ": ceka se, az ho dopise jiny proces (PID " +
                                                    std::to_string(::getpid()) + ")"));
        fs::remove(path);
        fs::remove(other);
    }
}

// A short wait is no news: two runs that meet on the lock for a moment print nothing of it.
TEST(LockWaitProcess, AShortWaitStaysSilent) {
    const ProgramCopy tilvard;
    writeBytes(tilvard / "extdat.txt", kDefaults);
    const int holder = ::open((tilvard / "extdat.txt").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    Background job(tilvard, {"zmena", "a", "b"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::close(holder);
    const ProcessResult result = job.result();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardError, "");
    EXPECT_THAT(readBytes(tilvard / "extdat.txt"), HasSubstr("&a=b"));
}

// Several prevod runs without --prepsat write the same outputs at once: every output is
// written by exactly one of them and stands whole; the others say it exists.
TEST(NoOverwriteProcess, ConcurrentConversionsNeverReplaceEachOthersOutputs) {
    const ProgramCopy sada = sadaCopy();
    const TempDir dir;
    std::vector<std::string> arguments{"prevod", "--do", "mjo", "-o", (dir / "out").string()};
    const std::vector<std::string> inputs{"pyramida.mjo", "ctverec.mjo", "schody.mjo"};
    for (int copy = 0; copy < 4; ++copy) {
        for (const std::string& input : inputs) {
            const fs::path file = dir / (std::to_string(copy) + input);
            fs::copy_file(example(input), file);
            arguments.push_back(file.string());
        }
    }
    fs::create_directory(dir / "out");
    std::vector<std::unique_ptr<Background>> runs;
    for (int run = 0; run < 6; ++run) {
        runs.push_back(std::make_unique<Background>(sada, arguments));
    }
    std::map<std::string, int> writers;
    int kept = 0;
    for (auto& run : runs) {
        const ProcessResult result = run->result();
        EXPECT_THAT(result.exitCode, ::testing::AnyOf(0, 1)) << result.standardError;
        std::istringstream lines(result.standardOutput);
        std::string line;
        while (std::getline(lines, line)) {
            const std::size_t arrow = line.find(" -> ");
            if (arrow != std::string::npos) {
                ++writers[line.substr(arrow + 4)];
            }
        }
        for (std::size_t at = result.standardError.find("soubor uz existuje");
             at != std::string::npos;
             at = result.standardError.find("soubor uz existuje", at + 1)) {
            ++kept;
        }
    }
    const std::vector<std::string> outputs = sortedEntries(dir / "out");
    ASSERT_EQ(outputs.size(), 12u);
    EXPECT_EQ(writers.size(), 12u);
    for (const auto& [output, count] : writers) {
        EXPECT_EQ(count, 1) << output;
    }
    EXPECT_EQ(kept, 12 * 5);
    for (const std::string& output : outputs) {
        const std::string bytes = readBytes(dir / "out" / output);
        EXPECT_TRUE(bytes.starts_with("manual=1&v=")) << output;
        EXPECT_THAT(bytes, HasSubstr("&ok=1&slozit=")) << output;
    }
}

// A folder at the name that a rewrite under the lock gives its temporary file is no killed
// run's leftover: every job that rewrites the file is refused, names the folder and the way
// out, and leaves the file and the folder as they were; once it is gone the job works.
TEST(TemporaryNameProcess, AFolderAtTheFixedNameIsNamedWithTheWayOut) {
    const ProgramCopy tilvard;
    const ProgramCopy sada = sadaCopy();
    const std::string layout = readBytes(example("ctverec.mjo"));
    const struct {
        const char* name;
        const ProgramCopy& program;
        std::string file;
        std::string original;
        std::vector<std::string> arguments;
    } cases[] = {
        {"zmena", tilvard, "extdat.txt", kDefaults, {"zmena", "klic", "hodnota"}},
        {"init", tilvard, "extdat.txt", kDefaults, {"init"}},
        {"generator", tilvard, "f.mjo", layout, {"generator", "f.mjo"}},
        {"rozdej", sada, "f.mjo", layout, {"rozdej", "f.mjo", "--seed", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path directory = c.program.directory();
        const fs::path path = directory / c.file;
        writeBytes(path, c.original);
        std::vector<std::string> arguments = c.arguments;
        for (std::string& argument : arguments) {
            argument = argument == c.file ? path.string() : argument;
        }
        const fs::path folder = directory / os::lockedTemporaryName(path);
        fs::create_directory(folder);
        const ProcessResult blocked = c.program.run(arguments);
        EXPECT_EQ(blocked.exitCode, 1);
        EXPECT_THAT(blocked.standardError,
                    HasSubstr("v ceste stoji adresar " + folder.string() +
                              ", ktery zapis potrebuje; presunte nebo smazte ho"));
        EXPECT_EQ(readBytes(path), c.original);
        EXPECT_TRUE(fs::is_directory(folder));

        fs::remove(folder);
        const ProcessResult after = c.program.run(arguments);
        EXPECT_EQ(after.exitCode, 0) << after.standardError;
        EXPECT_NE(readBytes(path), c.original);
        fs::remove(path);
    }
}

// Under a file size limit the batch tool is not killed: the file that does not fit is named
// with the reason, the rest of the batch is done, and nothing is left behind.
TEST(FileSizeLimitProcess, TheFileThatDoesNotFitIsNamedAndTheRestIsDone) {
    const ProgramCopy sada = sadaCopy();
    const TempDir dir;
    const std::string big = example("pyramida.mjo").string();  // its outputs exceed 2 KiB
    const std::string small = example("ctverec.mjo").string(); // its outputs stay below
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string folder;
        std::string failed;
        std::vector<std::string> left;
    } cases[] = {
        {"prevod",
         {"prevod", "--do", "mjo", big, small, "-o", (dir / "mjo").string()},
         "mjo",
         "pyramida.mjo",
         {"ctverec.mjo"}},
        {"obrazek",
         {"obrazek", "--meritko", "4", big, small, "-o", (dir / "png").string()},
         "png",
         "pyramida.png",
         {"ctverec.png"}},
        {"kontrola --html",
         {"kontrola", "--meritko", "8", "--html", (dir / "html" / "zprava").string(), big, small},
         "html",
         // Named in the report's folder, not in the hidden one it is put together in.
         (dir / "html" / "zprava" / "pyramida.html").string(),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> words{"/usr/bin/prlimit", "--fsize=2048", "--",
                                       sada.executable().string()};
        words.insert(words.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult result = testing::runProcess(words, patient());
        EXPECT_EQ(result.exitCode, 1) << result.standardError;
        EXPECT_THAT(result.standardError,
                    HasSubstr(c.failed + ": nelze zapsat: soubor je prilis velky"));
        EXPECT_EQ(sortedEntries(dir / c.folder), c.left);
    }
}

} // namespace
} // namespace tilvard
