/*
 * Packs a window request into a command line and unpacks it again. Both directions rely on the
 * same prefixes and fixed word positions, so a change to either must be made in both functions.
 */
#include "app/window_program.h"

#include <string_view>

namespace tilvard::app {
namespace {

constexpr std::string_view kJobOption = "--okno=";
constexpr std::string_view kDirectoryOption = "--adresar=";
constexpr std::string_view kEndOfOptions = "--";

const char* jobWord(WindowJob job) {
    return job == WindowJob::editor ? "editor" : "info";
}

} // namespace

std::vector<std::string> windowProgramArguments(const std::string& windowProgram,
                                                const WindowRequest& request) {
    std::vector<std::string> words{windowProgram, std::string(kJobOption) + jobWord(request.job),
                                   std::string(kDirectoryOption) + request.programDirectory,
                                   std::string(kEndOfOptions)};
    // The tool's words follow "--" unchanged, so one that looks like "--okno=info" is carried
    // along and not read as an option.
    words.insert(words.end(), request.words.begin(), request.words.end());
    return words;
}

std::optional<WindowRequest> parseWindowProgramArguments(const std::vector<std::string>& words) {
    // Five words are the least: program, job, directory, "--" and the tool's word 0. The size is
    // tested first so that words 1 to 3 exist when read.
    if (words.size() < 5 || words[3] != kEndOfOptions || !words[1].starts_with(kJobOption) ||
        !words[2].starts_with(kDirectoryOption)) {
        return std::nullopt;
    }
    WindowRequest request;
    const std::string_view job = std::string_view(words[1]).substr(kJobOption.size());
    if (job == "info") {
        request.job = WindowJob::info;
    } else if (job == "editor") {
        request.job = WindowJob::editor;
    } else {
        return std::nullopt;
    }
    request.programDirectory = words[2].substr(kDirectoryOption.size());
    if (request.programDirectory.empty()) {
        return std::nullopt;
    }
    request.words.assign(words.begin() + 4, words.end());
    return request;
}

} // namespace tilvard::app
