#pragma once

#include "layout/model.h"

#include <stdexcept>
#include <string>

// The .mjo bytes a conversion writes for a layout.
namespace tilvard::sada {

struct MjoOutput {
    std::string bytes;
    // False when no clearing order exists: the bytes are then the shortest file the loader
    // reads, without a clearing order.
    bool clearable = false;
};

// A layout that a .mjo file cannot hold although its count is allowed: a layer holds more
// tiles than the file can number. The message is the generator's refusal with the count.
class NotStorableAsMjo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The manual file a save writes when the layout can be cleared (numbered, searched with the
// process's generator, no faces); otherwise the shortest file the loader reads: the header,
// the seven layer counts and the layers, columns and rows of the tiles layer by layer, each
// layer in its order. Throws std::runtime_error naming the reason when the layout has no
// tiles or more than a layout file holds, NotStorableAsMjo when a layer holds too many.
MjoOutput mjoFileOf(layout::Model& model);

// Only the lists the loader reads: "manual=1&v=...&p=...&x=...&y=...".
std::string shortestLoadableFile(const layout::Model& model);

} // namespace tilvard::sada
