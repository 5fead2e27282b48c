#pragma once

#include "layout/model.h"
#include "os/file_io.h"

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Layout files of other Mah Jongg solitaire programs, read into our model and written from it.
// Every peer format places a tile by the top-left cell of its 2 x 2 block on a half-tile grid,
// one unit per layer, as our model does, so converting is a translation plus bounds checks.
namespace tilvard::formats {

enum class Format { mjo, kmahjongg, gnomeMap, xmahjongg, kyodai, mah };

struct FormatInfo {
    Format format;
    std::string_view name;        // "mjo", "layout", "map", "xmahjongg", "lay", "mah"
    std::string_view description; // Czech filter text, e.g. "KMahjongg (*.layout)"
    std::string_view patterns;    // "*.layout" (space-separated when several)
    bool canRead;
    bool canWrite; // formatLayout and writeLayout accept it
};

// Every format, in the order of the enumeration.
std::span<const FormatInfo> allFormats();
const FormatInfo& info(Format format);
// The format whose name is given (letter case ignored), for a command line.
std::optional<Format> formatByName(std::string_view name);
// The format of a file from its first bytes (the header lines that the formats have), else
// from its extension, else xmahjongg when a line holds three integers; nothing when none fits.
std::optional<Format> detectFormat(const std::filesystem::path& file, std::string_view bytes);

// Malformed input, an input or output failure, or a layout that a format cannot hold. The
// message is Czech and names the file, the line or position where there is one, and the reason.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

// The largest file the readers accept.
inline constexpr std::size_t kMaxInputBytes = os::kMaxFileBytes;
// The most tiles one layout of a file may describe before it is refused as malformed (a peer's
// rows and blocks can describe any number); the importer reports all past our own limits.
inline constexpr std::size_t kMaxDescribedTiles = 20000;

// The file is the .desktop companion that names a KMahjongg layout, not a layout: callers that
// go through folders skip it. The message names the file and says so.
class CompanionFile : public FormatError {
public:
    using FormatError::FormatError;
};

struct TilePosition {
    int layer; // 1..7
    int x;
    int y;
    friend bool operator==(const TilePosition&, const TilePosition&) = default;
};

struct ImportedLayout {
    std::string name;                // the map's name, or the file's stem
    std::vector<TilePosition> tiles; // in the order they are added to the model
    std::vector<std::string> report; // Czech lines: what did not fit, covering differences
};

// Every layout the file holds (a map file may hold several). Peer layouts are shifted so that
// their smallest x and y are 1 and listed layer by layer, each layer in the file's reading
// order; a .mjo keeps its positions and its file order, as the editor's loader does. Tiles that
// cannot stand in our model (layers past 7, overlaps, positions past the 8-bit range, more
// than 255) are left out of `tiles` and counted in `report`. Throws FormatError on malformed
// input or an I/O failure, CompanionFile for a KMahjongg .desktop companion; opens only
// regular files of at most kMaxInputBytes and never changes the file.
std::vector<ImportedLayout> readLayouts(const std::filesystem::path& file);
// The same for bytes already read; fileName is used in messages and for the stem.
std::vector<ImportedLayout> parseLayouts(Format format, std::string_view bytes,
                                         const std::string& fileName);

// Replaces the model's tiles by the layout's (layers created when missing) and makes layer 1
// current; returns report lines for tiles the model refused.
std::vector<std::string> buildModel(const ImportedLayout& layout, layout::Model& model);

// The file text of the model in a peer format; throws FormatError when the format cannot hold
// the layout, saying why (an empty layout, Kyodai past 5 layers or its 34 x 20 field, a
// GNOME map that its loader would drop). writeLayout replaces the file crash-safely (and writes
// the .desktop companion beside a .layout); name is the file's stem there. Every failure,
// input and output included, is a FormatError.
std::string formatLayout(Format format, const layout::Model& model, const std::string& name);
void writeLayout(const std::filesystem::path& file, Format format, const layout::Model& model);

struct LayoutWrite {
    // The layout's name as the format stores it (a map's name, the .desktop Name); the file's
    // stem when empty.
    std::string name;
    // Whether existing files are replaced; when not, an existing file is kept and, for the
    // layout file, its companion is not written either.
    bool replaceExisting = true;
};

// What writeLayoutFiles left on disk, in the order of writing: the layout file, then the
// .desktop companion of a .layout.
struct WrittenLayoutFiles {
    std::vector<std::filesystem::path> written;
    std::vector<std::filesystem::path> kept;
    // Why the next file could not be written (names it and the reason); the files in
    // `written` stand all the same. Empty when nothing failed.
    std::string failure;
};

// writeLayout with a name and the choice of replacing. Throws FormatError, writing nothing,
// when the format cannot hold the layout; input and output failures are reported in the
// result, so that the caller can say which files exist.
WrittenLayoutFiles writeLayoutFiles(const std::filesystem::path& file, Format format,
                                    const layout::Model& model, const LayoutWrite& how);

// The .desktop companion that a .layout gets: NAME.desktop beside NAME.layout.
std::filesystem::path companionOf(const std::filesystem::path& file);

// The KMahjongg companion file that names a layout: group [KMahjonggLayout] with the layout's
// name and its file name (NAME.layout), escaped as desktop entries escape values.
std::string formatDesktopEntry(const std::string& name, const std::string& layoutFileName);

} // namespace tilvard::formats
