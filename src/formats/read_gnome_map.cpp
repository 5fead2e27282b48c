/*
 * Reads GNOME Mahjongg maps from XML, giving one FileLayout for each map element under the root.
 * Tiles, rows, columns and blocks are expanded into single tiles, with coordinates doubled from
 * tile units to half-tile cells. Layer numbers pass down from enclosing elements, and the limits
 * on nesting and tile count are enforced while walking. Problems end in a FormatError that gives
 * the line and column in the original text. Shifting, overlaps and layers the model lacks are left
 * to the importer.
 */
#include "formats/readers.h"
#include "formats/text_lines.h"
#include "os/ascii.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <pugixml.hpp>

namespace tilvard::formats::detail {
namespace {

// Elements nest only a few deep in real maps; deeper nesting is refused rather than walked.
constexpr int kMaxNesting = 32;
// Tile units; doubled to cells.
constexpr double kMaxValue = static_cast<double>(kMaxFileCoordinate / 2);

// Status_ok and any status not listed leave the switch and get the general message.
std::string parseProblem(pugi::xml_parse_status status) {
    switch (status) {
    case pugi::status_file_not_found:
    case pugi::status_io_error:
    case pugi::status_out_of_memory:
    case pugi::status_internal_error:
        return "XML nelze zpracovat";
    case pugi::status_unrecognized_tag:
        return "chybna znacka XML";
    case pugi::status_bad_pi:
        return "chybna instrukce XML";
    case pugi::status_bad_comment:
        return "chybny komentar XML";
    case pugi::status_bad_cdata:
        return "chybny oddil CDATA";
    case pugi::status_bad_doctype:
        return "chybna deklarace DOCTYPE";
    case pugi::status_bad_pcdata:
        return "chybny text v XML";
    case pugi::status_bad_start_element:
        return "chybna pocatecni znacka prvku";
    case pugi::status_bad_attribute:
        return "chybny atribut";
    case pugi::status_bad_end_element:
        return "chybna koncova znacka prvku";
    case pugi::status_end_element_mismatch:
        return "koncova znacka neodpovida pocatecni";
    case pugi::status_append_invalid_root:
    case pugi::status_no_document_element:
        return "dokument neobsahuje zadny prvek";
    case pugi::status_ok:
        break;
    }
    return "chybne XML";
}

// Keeps a view of the text and a reference to the file name, so both must outlive the reader. The
// text is needed after parsing as well, to turn element offsets into lines and columns.
class MapReader {
public:
    MapReader(std::string_view text, const std::string& fileName)
        : text_(text), fileName_(fileName) {}

    std::vector<FileLayout> read() {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed =
            document.load_buffer(text_.data(), text_.size(), pugi::parse_default);
        if (!parsed) {
            fail(fileName_, lineAndColumnAt(text_, static_cast<std::size_t>(parsed.offset)),
                 parseProblem(parsed.status));
        }
        const pugi::xml_node root = document.document_element();
        // Element names are compared in lower case here and below, so <Mahjongg> and <MAP> are
        // accepted too.
        if (os::asciiLower(root.name()) != "mahjongg") {
            failAt(root, "korenovy prvek musi byt <mahjongg>, nalezeno <" +
                             std::string(root.name()) + ">");
        }
        std::vector<FileLayout> layouts;
        for (const pugi::xml_node map : root.children()) {
            if (map.type() != pugi::node_element || os::asciiLower(map.name()) != "map") {
                continue;
            }
            FileLayout layout;
            const char* name = attribute(map, "name");
            // A missing and an empty name are treated alike. The number counts all maps read so
            // far, so an unnamed map after a named one in "a.map" becomes "a 2".
            layout.name = name != nullptr && *name != '\0'
                              ? name
                              : stemOf(fileName_) + " " + std::to_string(layouts.size() + 1);
            readElements(map, 0, 1, layout);
            layouts.push_back(std::move(layout));
        }
        if (layouts.empty()) {
            failAt(root, "soubor neobsahuje zadnou mapu <map>");
        }
        return layouts;
    }

private:
    [[noreturn]] void failAt(const pugi::xml_node node, const std::string& reason) const {
        fail(fileName_, where(node), reason);
    }

    // The place of the element's "<" (the parser knows that of its name).
    std::string where(const pugi::xml_node node) const {
        // The offset is negative when pugixml does not know it; 0 then places the message at the
        // start of the text.
        auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(node.offset_debug(), 0));
        if (offset > 0 && offset <= text_.size() && text_[offset - 1] == '<') {
            --offset;
        }
        return lineAndColumnAt(text_, offset);
    }

    // The name asked for must be in lower case, since only the file's side is folded. Null means
    // the attribute is missing, while an empty value comes back as an empty string. The pointer
    // belongs to the document and is valid only as long as that lives.
    static const char* attribute(const pugi::xml_node node, std::string_view name) {
        for (const pugi::xml_attribute attribute : node.attributes()) {
            if (os::asciiLower(attribute.name()) == name) {
                return attribute.value();
            }
        }
        return nullptr;
    }

    // A decimal number in tile units, doubled and truncated to half-tile cells.
    std::int64_t cells(const pugi::xml_node node, std::string_view name) const {
        const char* value = attribute(node, name);
        if (value == nullptr) {
            failAt(node,
                   "prvku <" + std::string(node.name()) + "> chybi atribut " + std::string(name));
        }
        const std::string_view text = trimBlanks(value);
        double number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The number must fill the whole text, so "3x" is refused. The finiteness test is needed
        // because from_chars also reads "nan", which would slip through the comparison with
        // kMaxValue.
        if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(number) ||
            std::fabs(number) > kMaxValue) {
            failAt(node,
                   "atribut " + std::string(name) + " musi byt cislo, nalezeno " + inQuotes(value));
        }
        // Half tiles become whole cells: 2.5 gives 5. Finer fractions are cut towards zero, so 1.3
        // gives 2 and -0.25 gives 0.
        return static_cast<std::int64_t>(std::trunc(2 * number));
    }

    // A whole layer number, or the default when the element has none.
    std::int64_t layerOf(const pugi::xml_node node, std::int64_t byDefault) const {
        const char* value = attribute(node, "z");
        if (value == nullptr) {
            return byDefault;
        }
        // The bound only keeps later sums and conversions to int in range. Negative layers and
        // those past the model's top pass here, and importLayout reports them.
        const std::optional<std::int64_t> z = parseInteger(trimBlanks(value));
        if (!z || *z < -kMaxFileCoordinate || *z > kMaxFileCoordinate) {
            failAt(node, "atribut z musi byt cele cislo vrstvy, nalezeno " + inQuotes(value));
        }
        return *z;
    }

    // Tiles from first to last (inclusive) in steps of 2 cells; none when last < first.
    std::int64_t stepsBetween(const pugi::xml_node node, std::int64_t first,
                              std::int64_t last) const {
        // From 2 to 8 there are (8 - 2) / 2 + 1 = 4 tiles, at 2, 4, 6 and 8; from 2 to 7 the
        // division rounds down and gives 3, ending at 6. The count is checked before the caller's
        // loop adds anything.
        const std::int64_t count = last < first ? 0 : (last - first) / 2 + 1;
        checkCount(node, static_cast<std::size_t>(count));
        return count;
    }

    void checkCount(const pugi::xml_node node, std::size_t count) const {
        // Testing here first means that the place in the text is worked out only for a failure,
        // not for every tile added.
        if (count > kMaxDescribedTiles) {
            checkDescribedCount(count, fileName_, where(node));
        }
    }

    void add(const pugi::xml_node node, FileLayout& layout, std::int64_t z, std::int64_t x,
             std::int64_t y) const {
        layout.tiles.push_back({z, x, y});
        // The total of the whole map is checked after each tile, so many small elements cannot
        // pass the limit together.
        checkCount(node, layout.tiles.size());
    }

    // Walks the children in document order, which becomes the reading order of the tiles. The map
    // itself is depth 1, and each element that is not a tile shape adds one, so the recursion ends
    // in an error past kMaxNesting.
    void readElements(const pugi::xml_node parent, std::int64_t z, int depth,
                      FileLayout& layout) const {
        if (depth > kMaxNesting) {
            failAt(parent, "prvky jsou vnoreny prilis hluboko");
        }
        for (const pugi::xml_node node : parent.children()) {
            if (node.type() != pugi::node_element) {
                continue;
            }
            const std::string kind = os::asciiLower(node.name());
            // An element's own z replaces the inherited one and is not added to it: inside a layer
            // with z = 2, a tile without z lies in 2 and a tile with z = 4 in 4.
            const std::int64_t tileZ = layerOf(node, z);
            if (kind == "tile") {
                add(node, layout, tileZ, cells(node, "x"), cells(node, "y"));
            } else if (kind == "row") {
                const std::int64_t y = cells(node, "y");
                const std::int64_t left = cells(node, "left");
                const std::int64_t count = stepsBetween(node, left, cells(node, "right"));
                for (std::int64_t i = 0; i < count; ++i) {
                    add(node, layout, tileZ, left + 2 * i, y);
                }
            } else if (kind == "column") {
                const std::int64_t x = cells(node, "x");
                const std::int64_t top = cells(node, "top");
                const std::int64_t count = stepsBetween(node, top, cells(node, "bottom"));
                for (std::int64_t i = 0; i < count; ++i) {
                    add(node, layout, tileZ, x, top + 2 * i);
                }
            } else if (kind == "block") {
                const std::int64_t left = cells(node, "left");
                const std::int64_t top = cells(node, "top");
                const std::int64_t columns = stepsBetween(node, left, cells(node, "right"));
                const std::int64_t rows = stepsBetween(node, top, cells(node, "bottom"));
                // Both factors have already passed the limit, so the product is at most 20000 *
                // 20000 and cannot overflow. Checking it here refuses a huge block before its
                // first tile is stored.
                checkCount(node, static_cast<std::size_t>(columns * rows));
                for (std::int64_t row = 0; row < rows; ++row) {
                    for (std::int64_t column = 0; column < columns; ++column) {
                        add(node, layout, tileZ, left + 2 * column, top + 2 * row);
                    }
                }
            } else {
                // <layer> gives its z to what it holds; other elements are looked through.
                readElements(node, tileZ, depth + 1, layout);
            }
        }
    }

    std::string_view text_;
    const std::string& fileName_;
};

} // namespace

// The reader and its document last only for this call; the layouts returned hold their own copies
// of the names.
std::vector<FileLayout> readGnomeMap(std::string_view bytes, const std::string& fileName) {
    return MapReader(bytes, fileName).read();
}

} // namespace tilvard::formats::detail
