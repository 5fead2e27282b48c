/*
 * Converts the layouts of the input files to one output format, file by file, reusing a single
 * model that is rebuilt for each layout. A layout first gets its target name and its model, then
 * the target is checked against the inputs and the existing files, and only then does writeOutput
 * run. A problem with one file or layout is printed and counted in the Tally while the loop goes
 * on, and both the summary and the exit status are worked out from that Tally.
 */
#include "sada/convert_command.h"

#include "formats/formats.h"
#include "os/file_io.h"
#include "random/random.h"
#include "sada/exit_status.h"
#include "sada/mjo_output.h"
#include "sada/output_formats.h"
#include "sada/output_names.h"
#include "sada/progress_bar.h"
#include "sada/shown_text.h"
#include "sada/source_layouts.h"

#include <stdexcept>
#include <system_error>

namespace tilvard::sada {
namespace {

// written and kept count output paths rather than layouts, since one layout can come back from
// writeOutput with several paths.
struct Tally {
    int written = 0;
    // These outputs were written all the same, so they are counted in written too and leave the
    // exit status alone.
    int notClearable = 0;
    int kept = 0;
    int failed = 0;
    int notStorable = 0;
};

} // namespace

int runConvert(const ConvertOptions& options, std::ostream& out, std::ostream& err) {
    const std::optional<OutputFormat> format = outputFormatByName(options.format);
    // Thrown before the folder is made or any file is read, so a wrong format name leaves nothing
    // behind.
    if (!format) {
        throw std::invalid_argument("unknown output format " + options.format);
    }
    if (!makeOutputFolder(options.outputFolder, err)) {
        return kExitInputOutput;
    }
    // Seeded once for the run and not per layout, so what a later layout draws depends on the
    // draws made for the earlier ones, and with them on the order of the files.
    random::seedRandomWith(options.seed);

    OutputNames names(options.outputFolder, options.files);
    Tally tally;
    layout::Model model;
    ProgressBar progress(err, "prevod", static_cast<int>(options.files.size()), options.progress);
    for (const std::filesystem::path& file : options.files) {
        LinesBeside lines(progress, out, err);
        std::vector<SourceLayout> layouts;
        try {
            layouts = readSourceLayouts(file);
        } catch (const formats::CompanionFile& companion) {
            // Announced but not counted as failed, so a companion among the inputs does not turn
            // the exit status into 1.
            lines.err << "tilvard-sada: " << companion.what() << '\n';
            continue;
        } catch (const std::runtime_error& failure) {
            lines.err << "tilvard-sada: " << failure.what() << '\n';
            ++tally.failed;
            continue;
        }
        const int count = static_cast<int>(layouts.size());
        for (int number = 1; number <= count; ++number) {
            const SourceLayout& layout = layouts[static_cast<std::size_t>(number - 1)];
            const std::filesystem::path target =
                names.next(file, layout.name, number, count, format->extension);
            // The reader's lines come first, then those from building the model. They are held
            // back until something has been written for the layout.
            std::vector<std::string> report = layout.report;
            for (std::string& line : buildSourceModel(layout, model)) {
                report.push_back(std::move(line));
            }
            // This comes before the overwrite test, so overwriting never extends to an input. In
            // the layout format the companion path counts as well: a target that is no input
            // itself is still refused when its companion is one.
            if (names.isInput(target) ||
                (format->name == "layout" && names.isInput(formats::companionOf(target)))) {
                lines.err << "tilvard-sada: " << shownText(file.string()) << " -> "
                          << shownText(target.string()) << ": " << kIsAnInput << '\n';
                ++tally.failed;
                continue;
            }
            // An early check of the main path only. Paths that writeOutput itself leaves alone
            // come back in written.kept and are counted further down.
            if (!options.overwrite && os::pathIsTaken(target)) {
                lines.err << "tilvard-sada: " << shownText(file.string()) << " -> "
                          << shownText(target.string()) << keptOutputNote(target) << '\n';
                ++tally.kept;
                continue;
            }
            WrittenLayout written;
            try {
                written = writeOutput(*format, model, target, layout.name, options.overwrite);
            } catch (const NotStorableAsMjo& refusal) {
                lines.err << "tilvard-sada: " << refusal.what() << '\n';
                ++tally.notStorable;
                continue;
            } catch (const std::runtime_error& failure) {
                lines.err << "tilvard-sada: " << failure.what() << '\n';
                ++tally.failed;
                continue;
            }
            for (const std::filesystem::path& path : written.written) {
                lines.out << shownText(file.string()) << " -> " << shownText(path.string());
                // Only the main path carries the note, so a layout written as two files is still
                // counted once as not clearable.
                if (!written.clearable && path == target) {
                    lines.out << ": rozlozeni nelze vycistit, zapsano bez poradi odebirani";
                    ++tally.notClearable;
                }
                lines.out << '\n';
                ++tally.written;
            }
            for (const std::filesystem::path& path : written.kept) {
                lines.err << "tilvard-sada: " << shownText(file.string()) << " -> "
                          << shownText(path.string()) << keptOutputNote(path) << '\n';
                ++tally.kept;
            }
            // This does not exclude the loops above: a layout may have some paths written and
            // still bring a failure, and then both counts grow.
            if (!written.failure.empty()) {
                lines.err << "tilvard-sada: " << written.failure << '\n';
                ++tally.failed;
            }
            if (written.written.empty()) {
                continue;
            }
            for (const std::string& line : report) {
                lines.out << "  " << line << '\n';
            }
        }
    }
    // Kept in a variable so that the returned object lives until the function ends, past the
    // summary.
    const auto paused = progress.pause();
    out << "Zapsano souboru: " << tally.written
        << " (rozlozeni nelze vycistit: " << tally.notClearable
        << "), ponechano existujicich: " << tally.kept << ", chyb: " << tally.failed;
    if (tally.notStorable > 0) {
        out << ", nelze ulozit do .mjo: " << tally.notStorable;
    }
    out << '\n';
    RunStatus status;
    // Kept 1 and notStorable 2 give exit status 1, since this failure outranks the other; with
    // nothing kept or failed, notStorable 2 gives 4.
    status.inputOutputFailure = tally.kept + tally.failed > 0;
    status.notStorable = tally.notStorable > 0;
    return status.exitStatus();
}

} // namespace tilvard::sada
