// Feeds arbitrary bytes to the layout file reader. Beyond memory safety it checks what the
// reader promises: a loaded file's lists cover its tiles with layer numbers 1..7, and a
// layout built from it that the writer can write reads back as the same tiles.
#include "layout/limits.h"
#include "layout/numbering.h"
#include "layout/ranges.h"
#include "layoutfile/layout_reader.h"
#include "layoutfile/layout_writer.h"
#include "os/errors.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using namespace tilvard;

// Calling abort turns a broken promise into a crash, which libFuzzer reports together with the
// input; unlike assert, the test also stays in builds with NDEBUG.
void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

// Keeps the tiles in the order they are walked, so comparing two results with == also catches
// tiles that swapped places within a layer.
std::vector<std::tuple<int, int, int>> chainsOf(const layout::Model& model) {
    std::vector<std::tuple<int, int, int>> tiles;
    for (const layout::TLayer& layer : layout::layers(model)) {
        for (const layout::TTile& tile : layout::tiles(layer)) {
            tiles.emplace_back(layer.number, tile.x, tile.y);
        }
    }
    return tiles;
}

void checkLoaded(const layoutfile::LayoutFileContents& contents) {
    const auto count = static_cast<std::size_t>(contents.tileCount);
    constexpr std::size_t kMaxTiles = layout::kMaxLayoutTiles;
    // A negative count has already been cast to a huge unsigned value above; this stops it before
    // the value bounds a loop or an index.
    require(contents.tileCount >= 0 && contents.tileCount <= layout::kMaxLayoutTiles,
            "tile count 0..144");
    require(contents.layerCounts.size() >= layout::kLayerCount, "seven layer counts");
    for (const auto* list : {&contents.layers, &contents.columns, &contents.rows}) {
        // The lists may be longer than the count; entries past it are not looked at. The length
        // must hold before the loop below indexes the layers.
        require(list->size() >= count && list->size() <= kMaxTiles, "lists cover the tiles");
    }
    for (std::size_t k = 0; k < count; ++k) {
        require(contents.layers[k] >= 1 && contents.layers[k] <= layout::kLayerCount,
                "layer numbers 1..7");
    }
}

// Writes the loaded layout with its tiles in chain order (the writer does not ask for a real
// clearing order) and reads it back.
void checkRoundTrip(layout::Model& model) {
    int position = 0;
    for (layout::TLayer& layer : layout::layers(model)) {
        // A false result ends the round trip without a failure, because the promise covers only
        // layouts that the writer can write.
        if (!layout::numberTiles(layer)) {
            return;
        }
        for (layout::TTile& tile : layout::tiles(layer)) {
            // The position runs on across layers: with 3 tiles in the first layer and 2 in the
            // next, the second layer fills entries 3 and 4. The entries point into the model, so
            // its tiles must outlive the writing.
            model.solutionOrder[static_cast<std::size_t>(position++)] = &tile;
        }
    }
    if (model.totalTiles < layout::kMinLayoutTiles) {
        return;
    }
    const std::string written = layoutfile::formatLayoutFile(model, nullptr);
    const layoutfile::LayoutFileContents again = layoutfile::readLayoutFile(written, "written");
    require(again.outcome == layoutfile::ReadOutcome::Loaded, "a written file loads");
    // Compared with the model's total and not the first file's count, since adding the tiles may
    // have kept fewer than that count.
    require(again.tileCount == model.totalTiles, "a written file holds every tile");
    layout::Model reloaded;
    reloaded.createLayers();
    layoutfile::addTilesFromFile(reloaded, again);
    require(chainsOf(reloaded) == chainsOf(model), "a written file reloads the same tiles");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const layoutfile::LayoutFileContents contents = layoutfile::readLayoutFile(bytes, "fuzz.mjo");
    // Comparing the two truth values checks both directions: an error without the outcome fails,
    // and so does the outcome without an error.
    require(contents.conversionError.has_value() ==
                (contents.outcome == layoutfile::ReadOutcome::Unconvertible),
            "a conversion error comes with its outcome");
    require(contents.outcome != layoutfile::ReadOutcome::Unreadable || !contents.rowsMet,
            "an unreadable file has no rows");
    require(contents.outcome != layoutfile::ReadOutcome::UnexpectedEnd || !contents.rowsMet,
            "an unexpected end comes before the rows");
    if (contents.conversionError) {
        require(std::string_view(contents.conversionError->what()).find('\n') ==
                    std::string_view::npos,
                "a conversion error reads on one line");
    }
    // Arbitrary bytes may well fail to load, so other outcomes end normally, but only after the
    // checks above, which hold for every outcome.
    if (contents.outcome != layoutfile::ReadOutcome::Loaded) {
        return 0;
    }
    require(contents.rowsMet, "a loaded file has rows");
    checkLoaded(contents);
    layout::Model model;
    model.createLayers();
    layoutfile::addTilesFromFile(model, contents);
    require(model.totalTiles <= contents.tileCount, "no more tiles than the counts");
    checkRoundTrip(model);
    return 0;
}
