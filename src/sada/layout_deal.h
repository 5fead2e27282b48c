#pragma once

#include "gamepage/game_deal.h"
#include "gamepage/stored_deal.h"
#include "layout/model.h"
#include "sada/source_layouts.h"

#include <cstdint>
#include <filesystem>

// The deal a layout's game page plays, as `hra` and kontrola's report deal it.
namespace tilvard::sada {

// The deal a generated .mjo holds, when the file is one; read apart from the layout's tiles,
// which the format readers give. Throws std::runtime_error naming the file and the reason
// when it cannot be read.
gamepage::StoredFaces storedFacesOf(const std::filesystem::path& file);

// The deal of one layout of a file whose stored faces are given; the model holds the layout's
// tiles (buildSourceModel). A generated .mjo plays the deal it holds, refused when that is
// damaged or does not clear the layout; any other layout is dealt as the generator job deals
// it, from the process's generator set to `seed` (the deal carries the seed then). Refused in
// kontrola's words when it cannot be cleared.
gamepage::DealOutcome dealLayout(const SourceLayout& layout, const gamepage::StoredFaces& stored,
                                 layout::Model& model, std::uint32_t seed);

} // namespace tilvard::sada
