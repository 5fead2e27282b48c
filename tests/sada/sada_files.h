#pragma once

#include "support/layout_fixture.h"
#include "support/program_copy.h"

#include <filesystem>
#include <string>
#include <vector>

// Shared pieces of the batch tool's tests: a copy of the built tool and small layout files.
namespace tilvard::testing {

// The built tilvard-sada in a fresh directory.
ProgramCopy sadaCopy();

// The shortest .mjo text the loader reads for the tiles, in the given order.
std::string loadableFile(const std::vector<Place>& places);

// Layouts the tests share: one that clears (two pairs side by side on two layers), one with
// an odd count, and one that is even but stuck (one tile on another, nothing else).
std::vector<Place> clearableTiles();
std::vector<Place> oddTiles();
std::vector<Place> stuckTiles();

// A file that is no layout file at all.
inline constexpr const char* kNotALayout = "tohle neni rozlozeni";

// The path of a shipped example layout.
std::filesystem::path exampleFile(const std::string& name);

} // namespace tilvard::testing
