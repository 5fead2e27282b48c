#include "sada/deal_command.h"

#include "formats/formats.h"
#include "layoutfile/captions.h"
#include "layoutfile/face_deal.h"
#include "layoutfile/layout_reader.h"
#include "layoutfile/layout_writer.h"
#include "layoutfile/save_preparation.h"
#include "os/file_io.h"
#include "os/rewrite_lock.h"
#include "random/random.h"
#include "sada/exit_status.h"
#include "sada/layout_figures.h"
#include "sada/output_names.h"
#include "sada/shown_text.h"

#include <system_error>

namespace tilvard::sada {
namespace {

// Why a file without the layout header cannot be dealt: what it is, when it is a layout of
// another format, and what rozdej expects.
std::string notMjo(const std::filesystem::path& file, const std::string& bytes) {
    const std::optional<formats::Format> format = formats::detectFormat(file, bytes);
    if (format && *format != formats::Format::mjo) {
        return "je to rozlozeni ve formatu " + std::string(formats::info(*format).description) +
               ", rozdej ocekava soubor .mjo (prevede ho prevod --do mjo)";
    }
    return std::string(layoutfile::kUnreadableFile) +
           ": rozdej ocekava soubor .mjo, ktery zacina \"manual=\"";
}

} // namespace

int runDeal(const DealOptions& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path target = options.output.empty() ? options.file : options.output;
    const bool createNew = !options.output.empty() && !options.overwrite;
    const auto keptNote = [&] {
        err << "tilvard-sada: " << shownText(options.file.string()) << " -> "
            << shownText(target.string()) << keptOutputNote(target) << '\n';
        return kExitInputOutput;
    };
    if (createNew && os::pathIsTaken(target)) {
        return keptNote();
    }
    // As the generator job does, the file written is locked from before the read to after the
    // write, so another run rewriting it waits instead of being overwritten by an older state.
    const os::RewriteLock lock(target);
    // The generator job seeds while its window is created, before anything is read.
    if (options.seed) {
        random::seedRandomWith(*options.seed);
    } else {
        random::seedRandom();
    }
    const std::uint32_t seed = random::randomState();

    layout::Model model;
    model.createLayers();
    const std::string bytes = os::readFileBytes(options.file);
    const layoutfile::LayoutFileContents contents = layoutfile::readLayoutFile(bytes, options.file);
    switch (contents.outcome) {
    case layoutfile::ReadOutcome::Unconvertible:
        err << "tilvard-sada: " << contents.conversionError->what() << '\n';
        return kExitInputOutput;
    case layoutfile::ReadOutcome::Unreadable:
        err << "tilvard-sada: Soubor " << options.file.string() << ": "
            << notMjo(options.file, bytes) << '\n';
        return kExitInputOutput;
    case layoutfile::ReadOutcome::UnexpectedEnd:
        err << "tilvard-sada: Soubor " << options.file.string() << ": "
            << layoutfile::kUnexpectedEnd << '\n';
        return kExitInputOutput;
    case layoutfile::ReadOutcome::Damaged:
        err << "tilvard-sada: Soubor " << options.file.string() << ": " << contents.damage << '\n';
        return kExitInputOutput;
    case layoutfile::ReadOutcome::Loaded:
        break;
    }
    layoutfile::addTilesFromFile(model, contents);
    if (const std::optional<std::string> overfull = overfullLayer(countTiles(model).perLayer)) {
        err << "tilvard-sada: Soubor " << options.file.string() << ": " << *overfull << '\n';
        return kExitNotStorable;
    }

    if (const std::optional<std::string> refusal = layoutfile::prepareForSave(model)) {
        // The generator's caption for the tile range, with the count and the range as the
        // other commands word it.
        out << shownText(options.file.string()) << ": "
            << (*refusal == layoutfile::kBadTileCount ? tileRangeText(countTiles(model).tiles)
                                                      : *refusal)
            << '\n';
        return kExitNotClearable;
    }
    const layoutfile::FaceTable faces = layoutfile::dealFaces();
    const std::string dealt = layoutfile::formatLayoutFile(model, &faces);
    if (createNew) {
        if (!os::createNewFile(target, dealt)) {
            return keptNote();
        }
    } else {
        os::replaceFile(target, dealt);
    }
    out << shownText(target.string()) << ": " << layoutfile::kAllWell << " (seminko " << seed
        << ")\n";
    return kExitSuccess;
}

} // namespace tilvard::sada
