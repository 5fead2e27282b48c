#pragma once

#include <string>
#include <string_view>
#include <vector>

// The face deal a generated layout file carries in its "&o=" list.
namespace tilvard::gamepage {

struct StoredFaces {
    // The file is a generated one: it begins with "manual=0".
    bool generated = false;
    // The faces of "&o=", tile k of the file's clearing order at index k - 1.
    std::vector<int> faces;
    // Why a generated file's deal cannot be read (one Czech sentence); empty when it can.
    std::string damage;
};

// Reads the kind digit and the "&o=" list of a layout file's bytes (the text ends at the
// first byte 26, as the loader reads it). A manual file, or bytes that are no layout file,
// give generated = false and no faces. A generated file must hold "&o=" with faces 1..42
// written as plain decimal numbers.
StoredFaces readStoredFaces(std::string_view bytes);

} // namespace tilvard::gamepage
