#pragma once

#include <sys/types.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Names of the files a batch run writes into its output folder.
namespace tilvard::sada {

// The name as a file name: letters, digits, ".", "-" and "_" stay, every other byte becomes
// "_"; a name that would be empty or start with a dot gets a leading "_".
std::string safeFileName(const std::string& name);

// Why an output that would write an input file is not written.
inline constexpr const char* kIsAnInput =
    "vystup by prepsal vstupni soubor, nezapsan (zvolte jiny adresar -o)";

// What keeps an output that stands at its place from being written, after "IN -> OUT": a
// file that --prepsat would replace, or a folder, which nothing replaces.
std::string keptOutputNote(const std::filesystem::path& output);

// Creates the output folder when it is missing; false, with a line on `err` naming it, when it
// cannot be made or is no directory.
bool makeOutputFolder(const std::filesystem::path& folder, std::ostream& err);

// The base names of outputs in one folder, each used once in a run in any letter case: the
// first request for a base gets it as it is, later ones "base-2", "base-3"... so two inputs
// never write the same output in one run, also where the file system ignores letter case.
class OutputNames {
public:
    explicit OutputNames(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // The same, remembering the run's input files for isInput.
    OutputNames(std::filesystem::path folder, const std::vector<std::filesystem::path>& inputs);

    // The output path for an input file's layout: the file's stem when it holds one layout,
    // else the stem and the layout's name (or its number when it has none).
    std::filesystem::path next(const std::filesystem::path& input, const std::string& layoutName,
                               int layoutNumber, int layoutsInFile, const std::string& extension);

    // Whether writing `output` would write one of the run's input files: the same file under
    // its own name or another, through links too. An output folder that holds the inputs
    // must not turn --prepsat into rewriting them.
    bool isInput(const std::filesystem::path& output) const;

private:
    std::filesystem::path folder_;
    std::set<std::string> used_;
    std::set<std::pair<dev_t, ino_t>> inputs_;
};

} // namespace tilvard::sada
