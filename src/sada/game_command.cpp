/*
 * Writes an HTML game page for each layout that can be dealt, file by file. A layout's target name
 * is checked first, then its model is built, dealLayout answers with a deal or a refusal, and
 * gamePageHtml turns the deal into the page. The model is shared by all layouts, so
 * buildSourceModel has to run before each dealLayout. Refusals and failures are printed and
 * counted in the Tally, which gives the summary and the exit status at the end.
 */
#include "sada/game_command.h"

#include "formats/formats.h"
#include "gamepage/game_deal.h"
#include "gamepage/page_html.h"
#include "os/file_io.h"
#include "sada/exit_status.h"
#include "sada/layout_deal.h"
#include "sada/output_names.h"
#include "sada/shown_text.h"
#include "sada/source_layouts.h"

#include <stdexcept>

namespace tilvard::sada {
namespace {

// A layout handled to its end adds to exactly one of the first four counts. A file that cannot be
// read adds one to failed as a whole, however many layouts it may hold.
struct Tally {
    int written = 0;
    int notClearable = 0;
    int kept = 0;
    int failed = 0;
    // Layouts dealt from the seed rather than from their file.
    int dealtFromSeed = 0;
};

// The layout's name is added only when the file alone would be ambiguous: a file with one layout
// shows as "a.mjo", one with several as "a.mjo [name]".
std::string layoutLabel(const std::filesystem::path& file, const SourceLayout& layout,
                        std::size_t layoutsInFile) {
    return shownText(layoutsInFile > 1 ? file.string() + " [" + layout.name + "]" : file.string());
}

} // namespace

int runGame(const GameOptions& options, std::ostream& out, std::ostream& err) {
    if (!makeOutputFolder(options.outputFolder, err)) {
        return kExitInputOutput;
    }
    OutputNames names(options.outputFolder, options.files);
    Tally tally;
    layout::Model model;
    for (const std::filesystem::path& file : options.files) {
        std::vector<SourceLayout> layouts;
        gamepage::StoredFaces stored;
        try {
            layouts = readSourceLayouts(file);
            // Read in the same try as the layouts, so a failure here drops the whole file even
            // though its layouts were read.
            stored = storedFacesOf(file);
        } catch (const formats::CompanionFile& companion) {
            // A follow-up over a folder of exported layouts passes their companions over.
            err << "tilvard-sada: " << companion.what() << '\n';
            // Nothing is counted, so the exit status stays as it was.
            continue;
        } catch (const std::runtime_error& failure) {
            err << "tilvard-sada: " << failure.what() << '\n';
            ++tally.failed;
            continue;
        }
        const int count = static_cast<int>(layouts.size());
        for (int number = 1; number <= count; ++number) {
            const SourceLayout& layout = layouts[static_cast<std::size_t>(number - 1)];
            const std::filesystem::path target =
                names.next(file, layout.name, number, count, "html");
            // Serves both the check before the deal and a page that appears while this one is
            // being made. It only reports and counts; the caller still has to go on to the next
            // layout.
            const auto keep = [&] {
                err << "tilvard-sada: " << shownText(file.string()) << " -> "
                    << shownText(target.string()) << keptOutputNote(target) << '\n';
                ++tally.kept;
            };
            // Tested before overwrite is looked at, so an input is not replaced even when existing
            // pages may be.
            if (names.isInput(target)) {
                err << "tilvard-sada: " << shownText(file.string()) << " -> "
                    << shownText(target.string()) << ": " << kIsAnInput << '\n';
                ++tally.failed;
                continue;
            }
            if (!options.overwrite && os::pathIsTaken(target)) {
                keep();
                continue;
            }
            // A damaged stored deal counts as a failure. Dealing anew from the seed instead would
            // present another game as the one in the file.
            if (stored.generated && !stored.damage.empty()) {
                err << "tilvard-sada: Soubor " << file.string() << ": " << stored.damage << '\n';
                ++tally.failed;
                continue;
            }
            std::vector<std::string> report = layout.report;
            for (std::string& line : buildSourceModel(layout, model)) {
                report.push_back(std::move(line));
            }
            const gamepage::DealOutcome outcome = dealLayout(layout, stored, model, options.seed);
            if (!stored.generated) {
                // Counted before the outcome is looked at, so the summary names the seed even when
                // every such layout was refused.
                ++tally.dealtFromSeed;
            }
            if (!outcome.deal) {
                out << layoutLabel(file, layout, layouts.size())
                    << ": nelze vycistit: " << outcome.refusal << '\n';
                ++tally.notClearable;
                continue;
            }
            try {
                const std::string page = gamepage::gamePageHtml(*outcome.deal);
                // The earlier test for a taken target may be out of date by now, so without
                // overwrite the file is made only if it still does not exist.
                if (options.overwrite) {
                    os::replaceFile(target, page);
                } else if (!os::createNewFile(target, page)) {
                    // Another run made it meanwhile; that page stands.
                    keep();
                    continue;
                }
            } catch (const std::runtime_error& failure) {
                err << "tilvard-sada: " << failure.what() << '\n';
                ++tally.failed;
                continue;
            }
            out << shownText(file.string()) << " -> " << shownText(target.string())
                << (stored.generated ? " (rozdani ze souboru)" : "") << '\n';
            for (const std::string& line : report) {
                out << "  " << line << '\n';
            }
            ++tally.written;
        }
    }
    out << "Stranek: " << tally.written << ", nelze vycistit: " << tally.notClearable
        << ", ponechano existujicich: " << tally.kept << ", chyb: " << tally.failed << '\n';
    // Left out when every deal came from a file, since the seed then had no part in the pages.
    if (tally.dealtFromSeed > 0) {
        out << "Seminko: " << options.seed << " (stejne rozdani da --seed " << options.seed
            << ")\n";
    }
    RunStatus status;
    // With 5 written, 1 kept and 2 not clearable the exit status is 1; with none kept or failed it
    // is 3.
    status.inputOutputFailure = tally.kept + tally.failed > 0;
    status.notClearable = tally.notClearable > 0;
    return status.exitStatus();
}

} // namespace tilvard::sada
