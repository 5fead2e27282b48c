/*
 * Deals a layout either from the faces a generated .mjo stores or by a search with a seeded
 * generator; the `generated` flag of the stored faces picks the way.
 */
#include "sada/layout_deal.h"

#include "formats/formats.h"
#include "os/file_io.h"
#include "random/random.h"

namespace tilvard::sada {

gamepage::StoredFaces storedFacesOf(const std::filesystem::path& file) {
    const std::string bytes = os::readFileBytes(file, formats::kMaxInputBytes);
    if (formats::detectFormat(file, bytes) != formats::Format::mjo) {
        return {};
    }
    return gamepage::readStoredFaces(bytes);
}

gamepage::DealOutcome dealLayout(const SourceLayout& layout, const gamepage::StoredFaces& stored,
                                 layout::Model& model, std::uint32_t seed) {
    std::vector<gamepage::FileTile> fileTiles;
    for (const SourceTile& tile : layout.tiles) {
        fileTiles.push_back({tile.layer, tile.x, tile.y});
    }
    if (stored.generated) {
        // Damage is reported before the faces are used, and there is no falling back to a search.
        if (!stored.damage.empty()) {
            return {std::nullopt, stored.damage};
        }
        return gamepage::dealFromFile(fileTiles, stored.faces, layout.name);
    }
    // Set on each call, so a deal does not depend on what was drawn before it.
    random::seedRandomWith(seed);
    gamepage::DealOutcome outcome = gamepage::dealBySearch(model, fileTiles, layout.name);
    if (outcome.deal) {
        outcome.deal->seed = seed;
    }
    return outcome;
}

} // namespace tilvard::sada
