/*
 * Writes a PNG for the layouts of the given files and ends with a line of totals. One OutputNames
 * serves the whole run, so names stay distinct across files, and one model is rebuilt for each
 * picture. A target passes the input check and then the check for an existing file before anything
 * is drawn. A runtime error ends the work on its file, and the loop goes on with the next.
 */
#include "sada/picture_command.h"

#include "editor/board_picture.h"
#include "formats/formats.h"
#include "os/file_io.h"
#include "sada/exit_status.h"
#include "sada/filled_picture.h"
#include "sada/output_names.h"
#include "sada/png_file.h"
#include "sada/progress_bar.h"
#include "sada/shown_text.h"
#include "sada/source_layouts.h"

#include <stdexcept>
#include <system_error>

namespace tilvard::sada {

int runPictures(const PictureOptions& options, std::ostream& out, std::ostream& err) {
    if (!makeOutputFolder(options.outputFolder, err)) {
        return kExitInputOutput;
    }
    OutputNames names(options.outputFolder, options.files);
    int written = 0;
    int kept = 0;
    int failed = 0;
    layout::Model model;
    ProgressBar progress(err, "obrazek", static_cast<int>(options.files.size()), options.progress);
    for (const std::filesystem::path& file : options.files) {
        LinesBeside lines(progress, out, err);
        try {
            const std::vector<SourceLayout> layouts = readSourceLayouts(file);
            const int count = static_cast<int>(layouts.size());
            for (int number = 1; number <= count; ++number) {
                const SourceLayout& layout = layouts[static_cast<std::size_t>(number - 1)];
                // The name is used up even when the target is then kept or refused, so later
                // suffixes do not depend on what the folder holds.
                const std::filesystem::path target =
                    names.next(file, layout.name, number, count, "png");
                const auto keptNote = [&] {
                    lines.err << "tilvard-sada: " << shownText(file.string()) << " -> "
                              << shownText(target.string()) << keptOutputNote(target) << '\n';
                    ++kept;
                };
                // Tested before the overwrite option is looked at, so an input is refused and
                // counted as an error either way.
                if (names.isInput(target)) {
                    lines.err << "tilvard-sada: " << shownText(file.string()) << " -> "
                              << shownText(target.string()) << ": " << kIsAnInput << '\n';
                    ++failed;
                    continue;
                }
                // Spares drawing a picture that would only be kept. The result of writePng is
                // still tested below, since a file can appear in between.
                if (!options.overwrite && os::pathIsTaken(target)) {
                    keptNote();
                    continue;
                }
                buildSourceModel(layout, model);
                if (!writePng(target, filledLayoutPicture(model, kPictureMargin), options.scale,
                              options.overwrite)) {
                    keptNote();
                    continue;
                }
                lines.out << shownText(file.string()) << " -> " << shownText(target.string())
                          << '\n';
                ++written;
            }
        } catch (const formats::CompanionFile& companion) {
            // Reported but added to no total, so a companion file alone leaves the exit status at
            // success.
            lines.err << "tilvard-sada: " << companion.what() << '\n';
        } catch (const std::runtime_error& failure) {
            // When the second of three layouts throws, the first picture stays, the third is not
            // tried and `failed` rises by one.
            lines.err << "tilvard-sada: " << failure.what() << '\n';
            ++failed;
        }
    }
    const auto paused = progress.pause();
    out << "Obrazku zapsano: " << written << ", ponechano existujicich: " << kept
        << ", chyb: " << failed << '\n';
    // Kept pictures count against success too: five written and one kept still end with
    // kExitInputOutput.
    return kept + failed == 0 ? kExitSuccess : kExitInputOutput;
}

} // namespace tilvard::sada
