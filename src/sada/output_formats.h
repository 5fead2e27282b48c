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
};

// Writes the model in the format to the file, replacing it crash-safely. Throws
// std::runtime_error naming the file and the reason when the format cannot hold the layout or
// the file cannot be written.
WrittenLayout writeOutput(const OutputFormat& format, layout::Model& model,
                          const std::filesystem::path& file);

} // namespace tilvard::sada
