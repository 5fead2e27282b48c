#include "sada_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

// The batch tool's --help against the pages that describe it: every option of every command,
// the ranges the pages give, and the exit statuses must say the same in both, so that neither
// drifts from what the command does.
namespace tilvard {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;

using OptionsByCommand = std::map<std::string, std::set<std::string>>;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        lines.push_back(line);
    }
    return lines;
}

// The option names a help's "Volby:" section lists (the long name where there are two), and
// the line describing each.
std::map<std::string, std::string> helpOptions(const std::string& help) {
    std::map<std::string, std::string> options;
    bool inOptions = false;
    const std::regex option(R"(^  (?:(-[a-z]),)?(--[a-z]+)\b)");
    for (const std::string& line : linesOf(help)) {
        if (line == "Volby:") {
            inOptions = true;
        } else if (line.empty()) {
            inOptions = false;
        } else if (std::smatch found; inOptions && std::regex_search(line, found, option)) {
            const std::string name = found[1].matched ? found[1].str() : found[2].str();
            if (name != "-h") {
                options[name] = line;
            }
        }
    }
    return options;
}

// The commands that the top-level help lists.
std::vector<std::string> helpCommands(const std::string& help) {
    std::vector<std::string> commands;
    bool inCommands = false;
    for (const std::string& line : linesOf(help)) {
        if (line == "Prikazy:") {
            inCommands = true;
        } else if (line.empty()) {
            inCommands = false;
        } else if (inCommands) {
            commands.push_back(line.substr(2, line.find(' ', 2) - 2));
        }
    }
    return commands;
}

std::set<std::string> optionNamesIn(const std::string& text) {
    std::set<std::string> names;
    const std::regex option(R"((?:^|[\s`\[])(--[a-z]+|-o)\b)");
    for (auto at = std::sregex_iterator(text.begin(), text.end(), option);
         at != std::sregex_iterator(); ++at) {
        names.insert((*at)[1].str());
    }
    return names;
}

// The text split at every ";" outside parentheses.
std::vector<std::string> clausesOf(const std::string& text) {
    std::vector<std::string> clauses(1);
    int depth = 0;
    for (const char c : text) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (c == ';' && depth == 0) {
            clauses.emplace_back();
        } else {
            clauses.back() += c;
        }
    }
    return clauses;
}

// What the batch page gives each command: the options in its row of the command table (its
// first cell) and those that the "Options:" paragraph names "in" it, clause by clause.
OptionsByCommand documentedOptions(const std::string& page) {
    OptionsByCommand documented;
    const std::regex row(R"(^\| `([a-z]+) ([^`]*)` \|)");
    for (const std::string& line : linesOf(page)) {
        if (std::smatch found; std::regex_search(line, found, row)) {
            for (const std::string& name : optionNamesIn(found[2].str())) {
                documented[found[1].str()].insert(name);
            }
        }
    }
    const std::size_t start = page.find("\nOptions: ");
    const std::string paragraph = page.substr(start, page.find("\n\n", start + 1) - start);
    const std::regex command("`([a-z]+)[^`]*`");
    for (const std::string& clause : clausesOf(paragraph)) {
        const std::size_t in = clause.rfind(" in `");
        if (in == std::string::npos) {
            continue;
        }
        const std::string commands = clause.substr(in);
        for (auto at = std::sregex_iterator(commands.begin(), commands.end(), command);
             at != std::sregex_iterator(); ++at) {
            for (const std::string& name : optionNamesIn(clause.substr(0, in))) {
                documented[(*at)[1].str()].insert(name);
            }
        }
    }
    return documented;
}

std::string withoutLineBreaks(std::string text) {
    for (char& c : text) {
        c = c == '\n' ? ' ' : c;
    }
    return text;
}

TEST(SadaHelpAndDocs, EveryCommandsOptionsAndTheirRangesAreTheDocumentedOnes) {
    const testing::ProgramCopy sada = testing::sadaCopy();
    const std::string page = readBytes(fs::path(TILVARD_DOCS_DIR) / "batch.md");
    const std::string readme = readBytes(fs::path(TILVARD_DOCS_DIR) / ".." / "README.md");
    const std::vector<std::string> commands = helpCommands(sada.run({"--help"}).standardOutput);
    ASSERT_EQ(commands.size(), 5u);
    const OptionsByCommand documented = documentedOptions(page);

    // The range a page gives an option, "(A to B" or "(at least A", as the help words it.
    const std::string flat = withoutLineBreaks(page);
    const std::regex range(R"(`(--[a-z]+) [A-Z]+` \((?:(\d+) to (\d+)|at least (\d+)))");
    std::map<std::string, std::string> ranges;
    for (auto at = std::sregex_iterator(flat.begin(), flat.end(), range);
         at != std::sregex_iterator(); ++at) {
        const std::smatch& found = *at;
        ranges[found[1].str()] =
            found[2].matched ? found[2].str() + " az " + found[3].str() : "aspon " + found[4].str();
    }
    ASSERT_EQ(ranges.size(), 4u) << "--seed, --hry, --vlakna, --meritko";

    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        EXPECT_THAT(readme, ::testing::HasSubstr("`" + command + "`"));
        const testing::ProcessResult help = sada.run({command, "--help"});
        ASSERT_EQ(help.exitCode, 0);
        const std::map<std::string, std::string> options = helpOptions(help.standardOutput);
        std::set<std::string> names;
        for (const auto& [name, line] : options) {
            names.insert(name);
            if (const auto given = ranges.find(name); given != ranges.end()) {
                EXPECT_THAT(line, ::testing::HasSubstr(given->second)) << name;
            }
        }
        ASSERT_TRUE(documented.count(command)) << "no row in the command table";
        EXPECT_EQ(names, documented.at(command));
    }
}

// "0 ...; 1 ...; 3 ... (kontrola, rozdej, hra)" of the help's footer: each status and the
// commands it names; and the order in which they count.
TEST(SadaHelpAndDocs, TheExitStatusesAreTheDocumentedOnes) {
    const testing::ProgramCopy sada = testing::sadaCopy();
    const std::string help = withoutLineBreaks(sada.run({"--help"}).standardOutput);
    const std::string page = readBytes(fs::path(TILVARD_DOCS_DIR) / "batch.md");

    const std::size_t footer = help.find("Navratovy kod: ");
    ASSERT_NE(footer, std::string::npos);
    const std::string statuses = help.substr(footer);
    const std::regex status(R"((?:: |; )(\d) ([^;]*?)(?=;|\. Plati))");
    std::map<std::string, std::string> helped;
    for (auto at = std::sregex_iterator(statuses.begin(), statuses.end(), status);
         at != std::sregex_iterator(); ++at) {
        helped[(*at)[1].str()] = (*at)[2].str();
    }
    std::map<std::string, std::string> rows;
    const std::regex row(R"(^\| (\d) \| (.*) \|$)");
    for (const std::string& line : linesOf(page)) {
        if (std::smatch found; std::regex_search(line, found, row)) {
            rows[found[1].str()] = found[2].str();
        }
    }
    ASSERT_EQ(helped.size(), 5u) << statuses;
    ASSERT_EQ(rows.size(), helped.size());
    const std::regex named(R"(\(([^()]*)\)$)");
    for (const auto& [code, text] : helped) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(rows.count(code));
        std::smatch commands;
        if (!std::regex_search(text, commands, named)) {
            continue;
        }
        std::istringstream list(commands[1].str());
        std::string command;
        while (std::getline(list >> std::ws, command, ',')) {
            EXPECT_THAT(rows.at(code), ::testing::HasSubstr("`" + command + "`")) << text;
        }
    }

    const std::regex helpOrder(R"(Plati prvni z ([\d, ]+), ktery nastal)");
    const std::regex pageOrder(R"(the first of ([\d, ]+) counts)");
    std::smatch inHelp;
    std::smatch inPage;
    const std::string flat = withoutLineBreaks(page);
    ASSERT_TRUE(std::regex_search(help, inHelp, helpOrder));
    ASSERT_TRUE(std::regex_search(flat, inPage, pageOrder));
    EXPECT_EQ(inHelp[1].str(), inPage[1].str());
}

} // namespace
} // namespace tilvard
