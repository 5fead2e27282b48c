#include "support/program_copy.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#ifndef TILVARD_SADA_EXECUTABLE
#error "TILVARD_SADA_EXECUTABLE must name the built batch tool"
#endif
#ifndef TILVARD_EXAMPLES_DIR
#error "TILVARD_EXAMPLES_DIR must name the examples folder"
#endif

// Rewrites and new outputs on a FAT file system, which stores no permissions, no owner, no
// links and has no unnamed files: a real image mounted through FUSE (Debian's fusefat).
namespace tilvard {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::ProcessResult;
using testing::ProgramCopy;
using testing::readBytes;
using testing::sortedEntries;
using testing::TempDir;
using testing::writeBytes;

std::optional<fs::path> program(const std::string& name) {
    for (const char* folder : {"/usr/bin", "/usr/sbin", "/bin", "/sbin"}) {
        const fs::path candidate = fs::path(folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

ProcessResult run(const std::vector<std::string>& words) {
    testing::RunOptions options;
    options.timeout = std::chrono::seconds(60);
    return testing::runProcess(words, options);
}

bool mounted(const fs::path& point) {
    std::ifstream mounts("/proc/mounts");
    std::string device, where;
    std::string rest;
    while (mounts >> device >> where && std::getline(mounts, rest)) {
        if (where == point.string()) {
            return true;
        }
    }
    return false;
}

// A FAT image mounted through FUSE for the life of the object; `reason` says why not when it
// cannot be.
class FatMount {
public:
    FatMount() {
        const std::optional<fs::path> fusefat = program("fusefat");
        const std::optional<fs::path> mkfs = program("mkfs.fat");
        const std::optional<fs::path> fusermount = program("fusermount");
        if (!fusefat || !mkfs || !fusermount) {
            reason = "fusefat, mkfs.fat (dosfstools) or fusermount (fuse3) is not installed";
            return;
        }
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            reason = "/dev/fuse cannot be opened here";
            return;
        }
        fusermount_ = *fusermount;
        { std::ofstream(image_).close(); }
        fs::resize_file(image_, 32 << 20);
        if (run({mkfs->string(), image_.string()}).exitCode != 0) {
            reason = "mkfs.fat failed";
            return;
        }
        fs::create_directory(point_);
        const ProcessResult mount =
            run({fusefat->string(), "-o", "rw+", image_.string(), point_.string()});
        if (mount.exitCode != 0 || !mounted(point_)) {
            reason = "fusefat could not mount the image: " + mount.standardError;
            return;
        }
        ready_ = true;
    }
    FatMount(const FatMount&) = delete;
    FatMount& operator=(const FatMount&) = delete;
    ~FatMount() {
        if (ready_) {
            run({fusermount_.string(), "-u", point_.string()});
            if (mounted(point_)) {
                run({fusermount_.string(), "-u", "-z", point_.string()});
            }
        }
    }
    bool ready() const { return ready_; }
    fs::path operator/(const std::string& name) const { return point_ / name; }
    const fs::path& point() const { return point_; }
    std::string reason;

private:
    TempDir dir_;
    fs::path image_ = dir_ / "fat.img";
    fs::path point_ = dir_ / "mnt";
    fs::path fusermount_;
    bool ready_ = false;
};

TEST(FatProcess, RewritesAndNewOutputsWorkOnAFileSystemWithoutPermissions) {
    const FatMount fat;
    if (!fat.ready()) {
        GTEST_SKIP() << "FAT through FUSE not available, test skipped: " << fat.reason;
    }
    const ProgramCopy tilvard;
    const ProgramCopy sada(fs::path(TILVARD_SADA_EXECUTABLE));
    const fs::path examples(TILVARD_EXAMPLES_DIR);

    // The generator rewrites a layout in place.
    writeBytes(fat / "f.mjo", readBytes(examples / "ctverec.mjo"));
    const ProcessResult generator = tilvard.run({"generator", (fat / "f.mjo").string()});
    EXPECT_EQ(generator.exitCode, 0) << generator.standardError;
    EXPECT_TRUE(readBytes(fat / "f.mjo").starts_with("manual=0&")) << generator.standardError;

    // zmena writes through a link into the FAT folder.
    writeBytes(fat / "extdat.txt", "upo=1");
    fs::create_symlink(fat / "extdat.txt", tilvard / "extdat.txt");
    const ProcessResult zmena = tilvard.run({"zmena", "klic", "hodnota"});
    EXPECT_EQ(zmena.exitCode, 0) << zmena.standardError;
    EXPECT_EQ(readBytes(fat / "extdat.txt"), "upo=1&klic=hodnota");

    // New outputs are created without replacing, kept, and replaced with --prepsat.
    const std::vector<std::string> convert{"prevod", "--seed",
                                           "1",      "--do",
                                           "mjo",    (examples / "schody.mjo").string(),
                                           "-o",     (fat / "out").string()};
    const ProcessResult first = sada.run(convert);
    EXPECT_EQ(first.exitCode, 0) << first.standardError;
    const std::string written = readBytes(fat / "out" / "schody.mjo");
    EXPECT_TRUE(written.starts_with("manual=1&v="));
    // (fusefat ignores O_TRUNC: a file is written anew after its removal.)
    fs::remove(fat / "out" / "schody.mjo");
    writeBytes(fat / "out" / "schody.mjo", "puvodni");
    const ProcessResult again = sada.run(convert);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_THAT(again.standardError, HasSubstr("soubor uz existuje, ponechan"));
    EXPECT_EQ(readBytes(fat / "out" / "schody.mjo"), "puvodni");
    std::vector<std::string> replacing = convert;
    replacing.push_back("--prepsat");
    EXPECT_EQ(sada.run(replacing).exitCode, 0);
    EXPECT_EQ(readBytes(fat / "out" / "schody.mjo"), written);

    // The report folder is put in place and replaced as a whole. fusefat 0.1a loses the
    // entries of a folder it renames: the tool must then say so, never report a success
    // with an empty or partial report.
    const std::string report = (fat / "zprava").string();
    for (const bool overwrite : {false, true}) {
        std::vector<std::string> arguments{"kontrola", "--html", report,
                                           (examples / "ctverec.mjo").string()};
        if (overwrite) {
            arguments.push_back("--prepsat");
        }
        const ProcessResult page = sada.run(arguments);
        if (page.exitCode == 0) {
            EXPECT_EQ(sortedEntries(fat / "zprava"),
                      (std::vector<std::string>{"ctverec.png", "kontrola.html"}));
        } else {
            EXPECT_THAT(page.standardError, HasSubstr("ztratil pri prejmenovani obsah adresare"))
                << overwrite;
        }
    }

    // A file size limit: the named temporary file (FAT has no unnamed ones) goes with the run.
    const ProcessResult limited =
        run({"/usr/bin/prlimit", "--fsize=2048", "--", sada.executable().string(), "prevod", "--do",
             "mjo", (examples / "pyramida.mjo").string(), "-o", (fat / "out").string()});
    EXPECT_EQ(limited.exitCode, 1);
    EXPECT_THAT(limited.standardError, HasSubstr("soubor je prilis velky"));

    // Nothing was left beside the files: no temporary files, no staging folders. (FAT keeps
    // names in upper case only where they were given so.)
    EXPECT_EQ(sortedEntries(fat.point()),
              (std::vector<std::string>{"extdat.txt", "f.mjo", "out", "zprava"}));
    EXPECT_EQ(sortedEntries(fat / "out"), (std::vector<std::string>{"schody.mjo"}));
}

} // namespace
} // namespace tilvard
