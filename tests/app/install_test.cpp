/*
 * Runs the real cmake, the installed programs, ldd and dpkg-shlibdeps as child processes and
 * checks their exit codes, their output and the files they leave. The two install tests work in
 * fresh temporary folders, while the dependency tests read the parts straight from the build
 * folder and need no install. Within the first test the order matters: later steps depend on files
 * that earlier runs wrote into the same folder. A sanitizer's build brings extra libraries, so
 * exact dependency lists are compared in other builds alone.
 */
#include "app/build_settings.h"
#include "support/program_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// cmake --install lays the tool out in one folder as the game expects it, stripped if asked,
// and the installed tool works there; ldd and dpkg-shlibdeps see what each file needs.
namespace tilvard {
namespace {

namespace fs = std::filesystem;
using testing::kSanitizedBuild;
using testing::ProcessResult;
using testing::programOnPath;
using testing::readBytes;
using testing::RunOptions;
using testing::runProcess;
using testing::sortedEntries;
using testing::TempDir;

// The parts whose symbol tables the strip test looks for, in the build folder and in the installed
// one.
const std::vector<std::string> kParts = {"tilvard", "tilvard-okno", "tilvard-okno.so"};

// Installs from the build folder into `folder`, with `extra` at the end of the command line. The
// exit code is not checked here, so the caller asserts it before looking at the files.
ProcessResult install(const fs::path& folder, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> command = {TILVARD_CMAKE_COMMAND, "--install", TILVARD_BUILD_DIR,
                                        "--prefix", folder.string()};
    command.insert(command.end(), extra.begin(), extra.end());
    RunOptions options;
    options.timeout = std::chrono::seconds(60);
    return runProcess(command, options);
}

// Whether the ELF file still has its symbol table (the section's name is in the file).
bool hasSymbolTable(const fs::path& file) {
    // The length 8 keeps the closing NUL in the search text, seven characters and the terminator.
    // A longer name that merely begins the same way, such as .symtab_shndx, therefore does not
    // match.
    return readBytes(file).find(std::string(".symtab\0", 8)) != std::string::npos;
}

TEST(Install, LaysTheToolOutInOneFolderStrippedAndWorking) {
    TempDir game;
    const ProcessResult installed = install(game.path(), {"--strip"});
    ASSERT_EQ(installed.exitCode, 0) << installed.standardOutput << installed.standardError;
    // The whole listing is compared, so a stray file fails too. This has to come before the tool
    // runs, because the zmena job below leaves extdat.txt in the folder.
    EXPECT_EQ(sortedEntries(game.path()),
              (std::vector<std::string>{"ctverec.mjo", "pyramida.mjo", "schody.mjo", "tilvard",
                                        "tilvard-okno", "tilvard-okno.so", "tilvard-sada"}));
    // The build's own file must have the table first; otherwise its absence after the install
    // would prove nothing about --strip.
    for (const std::string& part : kParts) {
        EXPECT_TRUE(hasSymbolTable(fs::path(TILVARD_BUILD_DIR) / part)) << part;
        EXPECT_FALSE(hasSymbolTable(game / part)) << part << " is not stripped";
    }

    const std::string tool = (game / "tilvard").string();
    RunOptions noDisplay;
    // Empty values override a display inherited from the desktop the tests run on, so the info job
    // below has to fail in the same way everywhere.
    noDisplay.environment = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};
    EXPECT_EQ(runProcess({tool, "zmena", "mah", "x"}, noDisplay).exitCode, 0);
    EXPECT_NE(readBytes(game / "extdat.txt").find("&mah=x"), std::string::npos);
    // Kept from before the generator rewrites the file, for the comparison after the second
    // install.
    const std::string example = readBytes(game / "pyramida.mjo");
    const ProcessResult dealt =
        runProcess({tool, "generator", (game / "pyramida.mjo").string()}, noDisplay);
    EXPECT_EQ(dealt.exitCode, 0) << dealt.standardError;
    // rfind with position 0 can match at the start alone, so a result of 0 means the file begins
    // with this text.
    EXPECT_EQ(readBytes(game / "pyramida.mjo").rfind("manual=0&", 0), 0u);
    // The stripped module is found and entered: the window's own line for a missing display.
    const ProcessResult info = runProcess({tool, "info"}, noDisplay);
    EXPECT_EQ(info.exitCode, 1);
    EXPECT_EQ(
        info.standardError.rfind("tilvard: okno nelze otevrit: neni nastaven zadny displej", 0), 0u)
        << info.standardError;
    RunOptions offscreen;
    offscreen.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
    // The editor stays open until it is stopped, so running into this limit is the success; an
    // earlier exit is the failure.
    offscreen.timeout = std::chrono::milliseconds(1500);
    const ProcessResult editor = runProcess({tool, std::string(app::editorAccessCode)}, offscreen);
    EXPECT_TRUE(editor.timedOut) << "exit " << editor.exitCode << ", " << editor.standardError;

    // Installing again keeps the layout the generator dealt, and replaces the programs.
    const ProcessResult again = install(game.path());
    ASSERT_EQ(again.exitCode, 0) << again.standardError;
    // Had the install copied the example over the dealt layout, the bytes would equal `example`
    // again.
    EXPECT_NE(readBytes(game / "pyramida.mjo"), example);
    EXPECT_NE(again.standardOutput.find("Kept: " + (game / "pyramida.mjo").string()),
              std::string::npos)
        << again.standardOutput;
    // This install ran without --strip, so a symbol table in the module shows that the stripped
    // file was replaced.
    EXPECT_TRUE(hasSymbolTable(game / "tilvard-okno.so"));
}

TEST(Install, InstallsTheProgramsOrTheExamplesAloneAsAComponent) {
    const std::pair<std::string, std::vector<std::string>> components[] = {
        {"program", {"tilvard", "tilvard-okno", "tilvard-okno.so", "tilvard-sada"}},
        {"examples", {"ctverec.mjo", "pyramida.mjo", "schody.mjo"}},
    };
    // A fresh folder for each component keeps the files of one out of the other's listing. The
    // expected names stand in sorted order, as the listing does.
    for (const auto& [component, entries] : components) {
        TempDir folder;
        const ProcessResult installed = install(folder.path(), {"--component", component});
        ASSERT_EQ(installed.exitCode, 0) << component << ": " << installed.standardError;
        EXPECT_EQ(sortedEntries(folder.path()), entries) << component;
    }
}

// The objects ldd lists for a file, by file name, and whether any was not found.
std::set<std::string> lddObjects(const fs::path& file, bool& missing) {
    const ProcessResult listed = runProcess({programOnPath("ldd"), file.string()}, {});
    std::set<std::string> names;
    std::istringstream lines(listed.standardOutput);
    for (std::string line; std::getline(lines, line);) {
        // The flag is set but never cleared, so a caller can pass the same one for several files
        // and test it once.
        missing = missing || line.find("not found") != std::string::npos;
        std::istringstream words(line);
        std::string first;
        // The first word names the object: "libc.so.6 => /lib/libc.so.6 (0x...)" gives libc.so.6.
        // The loader is listed by its path, which the next line cuts to the file name.
        words >> first;
        names.insert(fs::path(first).filename().string());
    }
    return names;
}

TEST(Install, LddSeesWhatEachPartNeeds) {
    if (programOnPath("ldd").empty()) {
        GTEST_SKIP() << "ldd is not installed";
    }
    const fs::path build = TILVARD_BUILD_DIR;
    bool missing = false;
    const std::set<std::string> tool = lddObjects(build / "tilvard", missing);
    const std::set<std::string> program = lddObjects(build / "tilvard-okno", missing);
    const std::set<std::string> module = lddObjects(build / "tilvard-okno.so", missing);
    EXPECT_FALSE(missing);
    if (!kSanitizedBuild) {
        const std::set<std::string> plain = {"linux-vdso.so.1", "libc.so.6", "libm.so.6",
                                             "ld-linux-x86-64.so.2"};
        EXPECT_EQ(tool, plain);
        EXPECT_EQ(program,
                  (std::set<std::string>{"linux-vdso.so.1", "libc.so.6", "ld-linux-x86-64.so.2"}));
    }
    for (const char* needed :
         {"libQt6Widgets.so.6", "libQt6Gui.so.6", "libQt6Core.so.6", "libstdc++.so.6"}) {
        EXPECT_TRUE(module.contains(needed)) << needed;
        // The tool itself must list neither Qt nor the shared C++ runtime, except for that runtime
        // in a sanitizer's build. Wrapping the name in std::string compares the text and not two
        // pointers.
        EXPECT_TRUE(!tool.contains(needed) ||
                    (kSanitizedBuild && needed == std::string("libstdc++.so.6")))
            << needed;
    }
}

// The package dependencies dpkg-shlibdeps derives, as in a package's build.
TEST(Install, DpkgShlibdepsDerivesThePackagesEachPartNeeds) {
    const std::string shlibdeps = programOnPath("dpkg-shlibdeps");
    if (shlibdeps.empty()) {
        GTEST_SKIP() << "dpkg-shlibdeps is not installed (package dpkg-dev)";
    }
    TempDir package;
    // dpkg-shlibdeps looks for debian/control under its working directory, so a minimal one is
    // written there.
    fs::create_directory(package / "debian");
    testing::writeBytes(package / "debian/control",
                        "Source: tilvard\n\nPackage: tilvard\nArchitecture: any\n");
    const auto dependencies = [&](const std::vector<std::string>& parts) {
        // -O prints the result to standard output instead of writing it to a substvars file; -e
        // names a file to examine.
        std::vector<std::string> command = {shlibdeps, "-O"};
        for (const std::string& part : parts) {
            command.push_back("-e" + (fs::path(TILVARD_BUILD_DIR) / part).string());
        }
        RunOptions options;
        options.workingDirectory = package.path();
        options.timeout = std::chrono::seconds(60);
        const ProcessResult result = runProcess(command, options);
        // EXPECT and not ASSERT, since ASSERT returns without a value and this lambda has to
        // return a set.
        EXPECT_EQ(result.exitCode, 0) << result.standardError;
        // "shlibs:Depends=libc6 (>= 2.36), libgcc-s1 (>= 3.0), ...": the package names.
        std::set<std::string> names;
        const std::string& out = result.standardOutput;
        const std::size_t equals = out.find('=');
        // The first '=' ends the variable's name; those in ">=" come later. The rest is split at
        // commas, and the first word of " libgcc-s1 (>= 3.0)" is the package. Output without '='
        // gives an empty set.
        std::istringstream items(equals == std::string::npos ? "" : out.substr(equals + 1));
        for (std::string item; std::getline(items, item, ',');) {
            std::istringstream words(item);
            std::string package;
            words >> package;
            names.insert(package);
        }
        return names;
    };
    if (!kSanitizedBuild) {
        EXPECT_EQ(dependencies({"tilvard"}), std::set<std::string>{"libc6"});
    }
    // Both files go into one call, so the set covers them together. Other packages may appear in
    // it, as just the listed ones are looked for.
    const std::set<std::string> window = dependencies({"tilvard-okno", "tilvard-okno.so"});
    for (const char* needed :
         {"libc6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libstdc++6"}) {
        EXPECT_TRUE(window.contains(needed)) << needed;
    }
}

} // namespace
} // namespace tilvard
