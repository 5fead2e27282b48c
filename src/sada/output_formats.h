#pragma once

#include "layout/model.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The formats a conversion can write.
namespace tilvard::sada {

struct OutputFormat {
    std::string name;      // as given to --do
    std::string extension; // without the dot
};

std::vector<OutputFormat> outputFormats();
std::optional<OutputFormat> outputFormatByName(const std::string& name);

struct WrittenLayout {
    // False when the layout cannot be cleared and the file holds it all the same (a .mjo
    // without a clearing order).
    bool clearable = true;
    // The files that stand now because this call wrote them (the layout file, then a .layout's
    // .desktop companion), those kept because they existed, and why the next one could not be
    // written (naming it; empty when nothing failed).
    std::vector<std::filesystem::path> written;
    std::vector<std::filesystem::path> kept;
    std::string failure;
};

// Writes the model in the format to the file, the layout under its real name (escaped as the
// format needs it). With overwrite an existing file is replaced crash-safely; without, the
// file is created without ever replacing one (see os::createNewFile), and an existing one is
// kept. Throws std::runtime_error naming the file and the reason, writing nothing, when the
// format cannot hold the layout (NotStorableAsMjo for a layer a .mjo cannot number).
WrittenLayout writeOutput(const OutputFormat& format, layout::Model& model,
                          const std::filesystem::path& file, const std::string& name,
                          bool overwrite);

} // namespace tilvard::sada
