/*
 * Lists the writable formats and writes a layout by one of two routes. A name that resolves to a
 * writable format other than .mjo goes to the formats library, whose result is passed on; for .mjo
 * the bytes are first made in memory and then stored. A layout that a .mjo cannot hold leaves as
 * an exception, while a failed write of its bytes comes back in `failure`.
 */
#include "sada/output_formats.h"

#include "formats/formats.h"
#include "os/errors.h"
#include "os/file_io.h"
#include "sada/mjo_output.h"

#include <stdexcept>

namespace tilvard::sada {
namespace {

// "*.layout" gives "layout"; the first pattern counts when there are several.
std::string extensionOf(std::string_view patterns) {
    // Without a space, find gives npos and substr takes the whole text. "*.a *.b" is cut to "*.a"
    // and then to "a".
    const std::string_view first = patterns.substr(0, patterns.find(' '));
    const std::size_t dot = first.rfind('.');
    return std::string(dot == std::string_view::npos ? first : first.substr(dot + 1));
}

std::optional<formats::Format> peerFormat(const OutputFormat& format) {
    const std::optional<formats::Format> found = formats::formatByName(format.name);
    // The mjo name gives nothing here, which sends writeOutput on to its own .mjo route.
    if (found && *found != formats::Format::mjo && formats::info(*found).canWrite) {
        return found;
    }
    return std::nullopt;
}

} // namespace

std::vector<OutputFormat> outputFormats() {
    std::vector<OutputFormat> all{{"mjo", "mjo"}};
    for (const formats::FormatInfo& format : formats::allFormats()) {
        if (format.canWrite && format.format != formats::Format::mjo) {
            all.push_back({std::string(format.name), extensionOf(format.patterns)});
        }
    }
    return all;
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
                          const std::filesystem::path& file, const std::string& name,
                          bool overwrite) {
    if (const std::optional<formats::Format> peer = peerFormat(format)) {
        formats::WrittenLayoutFiles files =
            formats::writeLayoutFiles(file, *peer, model, {name, overwrite});
        return {true, std::move(files.written), std::move(files.kept), std::move(files.failure)};
    }
    if (format.name != "mjo") {
        throw std::logic_error("unknown output format " + format.name);
    }
    MjoOutput output;
    // The bytes are complete before the file is touched, so a refusal leaves the disk as it was.
    try {
        output = mjoFileOf(model);
    } catch (const NotStorableAsMjo& refusal) {
        // This handler must stand before the one for std::runtime_error, its base class, which
        // would otherwise catch the refusal and lose its type.
        throw NotStorableAsMjo("Soubor " + file.string() + ": " + refusal.what());
    } catch (const std::runtime_error& refusal) {
        throw std::runtime_error("Soubor " + file.string() + ": " + refusal.what());
    }
    WrittenLayout result{output.clearable, {}, {}, {}};
    try {
        if (overwrite) {
            os::replaceFile(file, output.bytes);
            result.written.push_back(file);
        } else if (os::createNewFile(file, output.bytes)) {
            result.written.push_back(file);
        } else {
            // A false return means the name is taken, which is an ordinary outcome; only an
            // IoError fills `failure`.
            result.kept.push_back(file);
        }
    } catch (const os::IoError& failure) {
        result.failure = failure.what();
    }
    return result;
}

} // namespace tilvard::sada
