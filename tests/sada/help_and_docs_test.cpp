#include "sada_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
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

bool isLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// The lowercase word that starts at `at`.
std::string wordAt(const std::string& text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && isLetter(text[end])) {
        ++end;
    }
    return text.substr(at, end - at);
}

// The option names a help's "Volby:" section lists (the short name where there are two), and
// the line describing each.
std::map<std::string, std::string> helpOptions(const std::string& help) {
    std::map<std::string, std::string> options;
    bool inOptions = false;
    for (const std::string& line : linesOf(help)) {
        if (line == "Volby:") {
            inOptions = true;
        } else if (line.empty()) {
            inOptions = false;
        } else if (inOptions && line.starts_with("  -")) {
            const std::string names = line.substr(2, line.find(' ', 2) - 2);
            const std::string name = names.substr(0, names.find(','));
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

// "--name" and "-o" where they begin a word of the text (after a blank, "`" or "[").
std::set<std::string> optionNamesIn(const std::string& text) {
    std::set<std::string> names;
    for (std::size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at + 1)) {
        if (at > 0 && std::string(" \n`[").find(text[at - 1]) == std::string::npos) {
            continue;
        }
        if (text.compare(at, 2, "--") == 0 && !wordAt(text, at + 2).empty()) {
            names.insert("--" + wordAt(text, at + 2));
            ++at;
        } else if (text.compare(at, 2, "-o") == 0 &&
                   (at + 2 == text.size() || !isLetter(text[at + 2]))) {
            names.insert("-o");
        }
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

// The first word of every `...` in the text.
std::vector<std::string> quotedWords(const std::string& text) {
    std::vector<std::string> words;
    for (std::size_t at = text.find('`'); at != std::string::npos;
         at = text.find('`', text.find('`', at + 1) + 1)) {
        words.push_back(wordAt(text, at + 1));
        if (text.find('`', at + 1) == std::string::npos) {
            break;
        }
    }
    return words;
}

// What the batch page gives each command: the options in its row of the command table (its
// first cell) and those that the "Options:" paragraph names "in" it, clause by clause.
OptionsByCommand documentedOptions(const std::string& page) {
    OptionsByCommand documented;
    for (const std::string& line : linesOf(page)) {
        const std::size_t cellEnd = line.find("` |");
        if (line.starts_with("| `") && cellEnd != std::string::npos) {
            const std::string cell = line.substr(3, cellEnd - 3);
            documented[wordAt(cell, 0)].merge(optionNamesIn(cell));
        }
    }
    const std::size_t start = page.find("\nOptions: ");
    const std::string paragraph = page.substr(start, page.find("\n\n", start + 1) - start);
    for (const std::string& clause : clausesOf(paragraph)) {
        const std::size_t in = clause.rfind(" in `");
        if (in == std::string::npos) {
            continue;
        }
        for (const std::string& command : quotedWords(clause.substr(in))) {
            documented[command].merge(optionNamesIn(clause.substr(0, in)));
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

std::string digitsAt(const std::string& text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        ++end;
    }
    return text.substr(at, end - at);
}

// The range the page gives an option, "`--name N` (A to B" or "(at least A", as the help
// words it: "A az B", "aspon A".
std::map<std::string, std::string> documentedRanges(const std::string& page) {
    std::map<std::string, std::string> ranges;
    const std::string flat = withoutLineBreaks(page);
    for (std::size_t at = flat.find("`--"); at != std::string::npos;
         at = flat.find("`--", at + 1)) {
        const std::string name = "--" + wordAt(flat, at + 3);
        const std::size_t close = flat.find('`', at + 1);
        if (close == std::string::npos || flat.compare(close, 3, "` (") != 0) {
            continue;
        }
        const std::size_t from = close + 3;
        const std::string low = digitsAt(flat, from);
        if (!low.empty() && flat.compare(from + low.size(), 4, " to ") == 0) {
            ranges[name] = low + " az " + digitsAt(flat, from + low.size() + 4);
        } else if (flat.compare(from, 9, "at least ") == 0) {
            ranges[name] = "aspon " + digitsAt(flat, from + 9);
        }
    }
    return ranges;
}

TEST(SadaHelpAndDocs, EveryCommandsOptionsAndTheirRangesAreTheDocumentedOnes) {
    const testing::ProgramCopy sada = testing::sadaCopy();
    const std::string page = readBytes(fs::path(TILVARD_DOCS_DIR) / "batch.md");
    const std::string readme = readBytes(fs::path(TILVARD_DOCS_DIR) / ".." / "README.md");
    const std::vector<std::string> commands = helpCommands(sada.run({"--help"}).standardOutput);
    ASSERT_EQ(commands.size(), 5u);
    const OptionsByCommand documented = documentedOptions(page);

    const std::map<std::string, std::string> ranges = documentedRanges(page);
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
// commands it names, against the rows of the page's table; and the order in which they count.
TEST(SadaHelpAndDocs, TheExitStatusesAreTheDocumentedOnes) {
    const testing::ProgramCopy sada = testing::sadaCopy();
    const std::string help = withoutLineBreaks(sada.run({"--help"}).standardOutput);
    const std::string page = readBytes(fs::path(TILVARD_DOCS_DIR) / "batch.md");

    const std::string opening = "Navratovy kod: ";
    const std::string closing = ". Plati prvni z ";
    const std::size_t footer = help.find(opening);
    const std::size_t order = help.find(closing);
    ASSERT_NE(footer, std::string::npos);
    ASSERT_NE(order, std::string::npos);
    std::map<std::string, std::string> helped;
    std::istringstream items(help.substr(footer + opening.size(), order - footer - opening.size()));
    std::string item;
    while (std::getline(items >> std::ws, item, ';')) {
        helped[digitsAt(item, 0)] = item;
    }
    std::map<std::string, std::string> rows;
    for (const std::string& line : linesOf(page)) {
        if (line.starts_with("| ") && line.size() > 4 && line.compare(3, 3, " | ") == 0 &&
            digitsAt(line, 2).size() == 1) {
            rows[line.substr(2, 1)] = line;
        }
    }
    ASSERT_EQ(helped.size(), 5u) << help;
    ASSERT_EQ(rows.size(), helped.size());
    for (const auto& [code, text] : helped) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(rows.count(code));
        if (!text.ends_with(")")) {
            continue;
        }
        std::istringstream list(
            text.substr(text.rfind('(') + 1, text.size() - text.rfind('(') - 2));
        std::string command;
        while (std::getline(list >> std::ws, command, ',')) {
            EXPECT_THAT(rows.at(code), ::testing::HasSubstr("`" + command + "`")) << text;
        }
    }

    const std::string inHelp =
        help.substr(order + closing.size(), help.find(", ktery nastal") - order - closing.size());
    const std::string flat = withoutLineBreaks(page);
    const std::size_t first = flat.find("the first of ");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(inHelp, flat.substr(first + 13, flat.find(" counts", first) - first - 13));
}

} // namespace
} // namespace tilvard
