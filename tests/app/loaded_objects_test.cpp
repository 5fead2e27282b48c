#include "app/build_settings.h"
#include "support/program_copy.h"

#include <gtest/gtest.h>
#include <unicode/uvernum.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// What a run of the tool loads, as the dynamic loader reports it (LD_DEBUG). The jobs without
// a window load the C and math libraries and nothing else (the kernel adds its vdso), so they
// start like a C program; only "init" opens ICU, for the collation of names. And no process
// holds two C++ runtimes that bind to each other: the tool carries its own and exports nothing
// of it, the window program and its module use the system's one, as Qt does.
namespace tilvard {
namespace {

namespace fs = std::filesystem;
using testing::kSanitizedBuild;
using testing::ProcessResult;
using testing::ProgramCopy;
using testing::readBytes;
using testing::RunOptions;

const std::vector<std::pair<std::string, std::string>> kNoDisplay = {
    {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};

ProcessResult runWithLoaderReport(const ProgramCopy& program,
                                  const std::vector<std::string>& arguments, const char* report) {
    RunOptions options;
    options.environment = kNoDisplay;
    options.environment.emplace_back("LD_DEBUG", report);
    return program.run(arguments, options);
}

// The report's lines that hold `marker`.
std::vector<std::string> linesWith(const std::string& report, const std::string& marker) {
    std::vector<std::string> found;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(marker) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

// The text of `line` from just after `from` up to `to`, empty when either is missing.
std::string between(const std::string& line, const std::string& from, const std::string& to,
                    std::size_t& at) {
    const std::size_t start = line.find(from, at);
    const std::size_t end = start == std::string::npos ? start : line.find(to, start + from.size());
    if (end == std::string::npos) {
        at = std::string::npos;
        return {};
    }
    at = end + to.size();
    return line.substr(start + from.size(), end - start - from.size());
}

std::string fileName(const std::string& path) {
    return fs::path(path).filename().string();
}

// The file names of the shared objects the loader mapped, from LD_DEBUG=files lines such as
// "file=libm.so.6 [0];  generating link map".
std::set<std::string> loadedObjects(const std::string& report) {
    std::set<std::string> names;
    for (const std::string& line : linesWith(report, ";  generating link map")) {
        std::size_t at = 0;
        names.insert(fileName(between(line, "file=", " [", at)));
    }
    return names;
}

// The sanitizers' builds add their runtimes and the shared C++ runtime those need.
std::set<std::string> withoutSanitizerRuntime(std::set<std::string> names) {
    if (kSanitizedBuild) {
        std::erase_if(names, [](const std::string& name) {
            return name.starts_with("libasan.so.") || name.starts_with("libubsan.so.") ||
                   name == "libstdc++.so.6" || name == "libgcc_s.so.1";
        });
    }
    return names;
}

TEST(LoadedObjects, TheJobsWithoutAWindowLoadOnlyTheCAndMathLibraries) {
    const std::string icu = U_ICU_VERSION_SHORT;
    const std::set<std::string> plain = {"libc.so.6", "libm.so.6"};
    std::set<std::string> withIcu = plain;
    withIcu.insert({"libicui18n.so." + icu, "libicuuc.so." + icu, "libicudata.so." + icu,
                    "libstdc++.so.6", "libgcc_s.so.1"});
    // "FILE" stands for the example's copy beside the tool.
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {{}, 0, plain},
        {{"zmena", "mah", "x"}, 0, plain},
        {{"generator", "FILE"}, 0, plain},
        {{"generator", "chybi.mjo"}, 1, plain}, // the failure's report too
        {{"INIT"}, 0, plain},                   // no job
        {{"init"}, 0, withIcu},
    };
    for (const Case& c : cases) {
        const ProgramCopy program;
        fs::copy_file(fs::path(TILVARD_EXAMPLES_DIR) / "pyramida.mjo", program / "pyramida.mjo");
        std::vector<std::string> arguments = c.arguments;
        for (std::string& argument : arguments) {
            argument = argument == "FILE" ? (program / "pyramida.mjo").string() : argument;
        }
        const ProcessResult result = runWithLoaderReport(program, arguments, "files");
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.back();
        EXPECT_EQ(result.exitCode, c.exitCode) << shown;
        EXPECT_EQ(withoutSanitizerRuntime(loadedObjects(result.standardError)),
                  withoutSanitizerRuntime(c.expected))
            << shown;
    }
}

// The shared objects mapped into the process as it ends, by file name, from the debugger's
// view of its mappings (gdb -batch stops it at exit_group): the vdso as "[vdso]", file-backed
// mappings but the executable itself by their files' names. This is what the process holds,
// whatever put it there; the loader's report above names what the loader opened.
std::set<std::string> mappedObjects(const std::string& gdb, const ProgramCopy& program,
                                    const std::vector<std::string>& arguments,
                                    const fs::path& executable) {
    std::vector<std::string> words = {gdb,
                                      "-nx",
                                      "-batch",
                                      "-ex",
                                      "catch syscall exit_group",
                                      "-ex",
                                      "run",
                                      "-ex",
                                      "info proc mappings",
                                      "-ex",
                                      "kill",
                                      "--args",
                                      executable.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    RunOptions options;
    options.workingDirectory = program.directory();
    options.environment = kNoDisplay;
    options.environment.emplace_back("DEBUGINFOD_URLS", "");
    options.timeout = std::chrono::seconds(60);
    const ProcessResult result = testing::runProcess(words, options);
    EXPECT_FALSE(result.timedOut);
    std::set<std::string> names;
    std::istringstream lines(result.standardOutput);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string start;
        std::string last;
        fields >> start;
        if (!start.starts_with("0x")) {
            continue;
        }
        for (std::string field; fields >> field;) {
            last = field;
        }
        if (last == "[vdso]" || (last.starts_with("/") && fs::path(last) != executable)) {
            names.insert(fileName(last));
        }
    }
    EXPECT_FALSE(names.empty()) << result.standardOutput << result.standardError;
    return names;
}

// The sanitizers' runtimes under their files' names (libasan.so.8.0.0 and the like).
std::set<std::string> withoutSanitizerFiles(std::set<std::string> names) {
    if (kSanitizedBuild) {
        std::erase_if(names, [](const std::string& name) {
            return name.starts_with("libasan.so.") || name.starts_with("libubsan.so.") ||
                   name.starts_with("libstdc++.so.") || name.starts_with("libgcc_s.so.");
        });
    }
    return names;
}

TEST(LoadedObjects, TheJobsWithoutAWindowMapTheCAndMathLibrariesTheLoaderAndTheVdsoAlone) {
    const std::string gdb = testing::programOnPath("gdb");
    if (gdb.empty()) {
        GTEST_SKIP() << "gdb is not installed (scripts/setup-debian.sh test installs it)";
    }
    const std::set<std::string> expected = {"libc.so.6", "libm.so.6", "ld-linux-x86-64.so.2",
                                            "[vdso]"};
    const std::vector<std::vector<std::string>> runs = {
        {}, {"zmena", "mah", "x"}, {"generator", "pyramida.mjo"}, {"INIT"}};
    for (const std::vector<std::string>& arguments : runs) {
        const ProgramCopy program;
        fs::copy_file(fs::path(TILVARD_EXAMPLES_DIR) / "pyramida.mjo", program / "pyramida.mjo");
        const std::set<std::string> mapped =
            mappedObjects(gdb, program, arguments, fs::canonical(program.executable()));
        EXPECT_EQ(withoutSanitizerFiles(mapped), expected)
            << (arguments.empty() ? "(none)" : arguments[0]);
        if (arguments.size() == 3) {
            EXPECT_NE(readBytes(program / "extdat.txt").find("&mah=x"), std::string::npos);
        }
    }
}

struct Binding {
    std::string from;
    std::string to;
    std::string symbol;
};

// Every binding of a symbol the loader made, from LD_DEBUG=bindings lines such as
// "binding file ./a [0] to /lib/libc.so.6 [0]: normal symbol `puts' [GLIBC_2.2.5]".
std::vector<Binding> bindings(const std::string& report) {
    std::vector<Binding> found;
    for (const std::string& line : linesWith(report, "binding file ")) {
        std::size_t at = 0;
        Binding binding;
        binding.from = fileName(between(line, "binding file ", " [", at));
        binding.to = fileName(between(line, " to ", " [", at));
        binding.symbol = between(line, "symbol `", "'", at);
        EXPECT_NE(at, std::string::npos) << line;
        found.push_back(binding);
    }
    return found;
}

// Nothing binds to the tool, the window program or the module but the window program to the
// module's one entry: no library finds a C++ runtime, or anything else, in our files. The
// old shape, a tool exporting its static runtime to the Qt it loaded, fails here. (A
// sanitizer's build of the tool uses the shared runtime, whose objects the tool then holds
// by copy relocation, and the sanitizers' own hooks: the one runtime, bound as usual.)
TEST(LoadedObjects, NoLibraryBindsToTheCopiesOfTheRuntimeInOurFiles) {
    std::set<std::string> ours = {"tilvard", "tilvard-okno", "tilvard-okno.so"};
    if (kSanitizedBuild) {
        ours.erase("tilvard");
    }
    const std::vector<std::vector<std::string>> runs = {
        {"init"}, {"zmena", "mah", "x"}, {"info"}, {std::string(app::editorAccessCode)}};
    for (const std::vector<std::string>& arguments : runs) {
        const ProgramCopy program{ProgramCopy::WithWindow{}};
        const ProcessResult result = runWithLoaderReport(program, arguments, "bindings");
        const std::vector<Binding> found = bindings(result.standardError);
        int toTheSystemsRuntime = 0;
        for (const Binding& b : found) {
            if (ours.contains(b.to) && b.from != b.to) {
                EXPECT_TRUE(b.from == "tilvard-okno" && b.to == "tilvard-okno.so" &&
                            b.symbol == "tilvard_window_main")
                    << arguments[0] << ": " << b.from << " binds " << b.symbol << " to " << b.to;
            }
            toTheSystemsRuntime += b.to == "libstdc++.so.6" ? 1 : 0;
        }
        if (arguments[0] == "info" || arguments[0] == "init") {
            // Qt, or ICU, and the module do bind the system's runtime: the report was read.
            EXPECT_GT(toTheSystemsRuntime, 100) << arguments[0];
        }
        if (arguments[0] == "info") {
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_NE(result.standardError.find("neni nastaven zadny displej"), std::string::npos);
        }
    }
}

} // namespace
} // namespace tilvard
