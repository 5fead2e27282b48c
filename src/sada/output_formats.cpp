#include "sada/output_formats.h"

#include "os/file_io.h"
#include "sada/mjo_output.h"

#include <stdexcept>

namespace tilvard::sada {

std::vector<OutputFormat> outputFormats() {
    return {{"mjo", "mjo"}};
}

std::optional<OutputFormat> outputFormatByName(const std::string& name) {
    for (const OutputFormat& format : outputFormats()) {
        if (format.name == name) {
            return format;
        }
    }
    return std::nullopt;
}

WrittenLayout writeOutput(const OutputFormat& format, layout::Model& model,
                          const std::filesystem::path& file) {
    if (format.name != "mjo") {
        throw std::logic_error("unknown output format " + format.name);
    }
    MjoOutput output;
    try {
        output = mjoFileOf(model);
    } catch (const std::runtime_error& refusal) {
        throw std::runtime_error("Soubor " + file.string() + ": " + refusal.what());
    }
    os::replaceFile(file, output.bytes);
    return {output.clearable};
}

} // namespace tilvard::sada
