/*
 * Reads a JSON file holding one or more boards, either as a bare array or wrapped in an object
 * with a version. The document is parsed whole, then walked from boards to layers, rows and
 * columns, and every tile found is appended to the board's layout in reading order. A path such as
 * "boards[0].map[2][1][3]" grows with the descent, so that a failure can name the exact item. The
 * first bad item ends the reading with an exception, and no partial result is returned.
 */
#include "formats/readers.h"
#include "formats/text_lines.h"

#include <nlohmann/json.hpp>

namespace tilvard::formats::detail {
namespace {

using Json = nlohmann::json;

class MahReader {
public:
    // Keeps only a view and a reference, so the text and the file name must outlive the reader.
    // readMah uses it within a single expression.
    MahReader(std::string_view text, const std::string& fileName)
        : text_(text), fileName_(fileName) {}

    std::vector<FileLayout> read() {
        Json document;
        try {
            document = Json::parse(text_.begin(), text_.end());
        } catch (const Json::parse_error& error) {
            // The library counts bytes from 1 while lineAndColumnAt takes an offset from 0, so
            // byte 5 becomes offset 4. The test for 0 keeps the unsigned subtraction from wrapping
            // round.
            fail(fileName_, lineAndColumnAt(text_, error.byte == 0 ? 0 : error.byte - 1),
                 "chybny zapis JSON");
        } catch (const Json::out_of_range&) {
            // The library says no more than that a number does not fit a double.
            fail(fileName_, "", "cislo v zapisu JSON je prilis velke");
        }
        // A bare array carries no version, so none is asked for; its boards get paths like "[0]"
        // instead of "boards[0]".
        if (document.is_array()) {
            return readBoards(document, "");
        }
        if (!document.is_object()) {
            failAt("", "soubor musi byt objekt JSON {\"mah\": ..., \"boards\": [...]} nebo "
                       "seznam rozvrzeni [...]");
        }
        const auto version = document.find("mah");
        // The type is tested before get<std::string>(), which would throw the library's own
        // exception for a number such as 1.0.
        if (version == document.end() || !version->is_string()) {
            failAt("", "chybi polozka \"mah\" s verzi formatu");
        }
        if (version->get<std::string>() != "1.0") {
            failAt("mah", "nepodporovana verze " + inQuotes(version->get<std::string>()) +
                              ", ocekavana 1.0");
        }
        const auto boards = document.find("boards");
        if (boards == document.end() || !boards->is_array()) {
            failAt("", "chybi seznam \"boards\"");
        }
        return readBoards(*boards, "boards");
    }

private:
    // The boards of the wrapped form ("boards") or of a bare array (path "").
    std::vector<FileLayout> readBoards(const Json& boards, const std::string& path) const {
        // An empty list is an error, so a successful read returns at least one layout.
        if (boards.empty()) {
            failAt(path, "seznam neobsahuje zadne rozvrzeni");
        }
        std::vector<FileLayout> layouts;
        for (std::size_t b = 0; b < boards.size(); ++b) {
            layouts.push_back(readBoard(boards[b], path + "[" + std::to_string(b) + "]", b));
        }
        return layouts;
    }

    // An empty path means the file as a whole and leaves the place out of the message.
    [[noreturn]] void failAt(const std::string& path, const std::string& reason) const {
        fail(fileName_, path.empty() ? "" : "polozka " + path, reason);
    }

    // Returns a whole number from -kMaxFileCoordinate to kMaxFileCoordinate or fails. A value such
    // as 3.0 is refused too, since the library parses it as floating point.
    std::int64_t integer(const Json& value, const std::string& path) const {
        std::int64_t number = 0;
        // The library stores non-negative integers as unsigned, and is_number_integer is true for
        // them as well, so this case has to come before the signed one.
        if (value.is_number_integer() && value.is_number_unsigned()) {
            const auto unsignedValue = value.get<std::uint64_t>();
            // A value too big for the range is replaced by limit + 1 rather than cast, since a
            // cast could wrap to a negative number that passes the check below. The message still
            // shows the original through dump().
            number = unsignedValue > static_cast<std::uint64_t>(kMaxFileCoordinate)
                         ? kMaxFileCoordinate + 1
                         : static_cast<std::int64_t>(unsignedValue);
        } else if (value.is_number_integer()) {
            number = value.get<std::int64_t>();
        } else {
            failAt(path, "ocekavano cele cislo, nalezeno " + inQuotes(value.dump()));
        }
        if (number < -kMaxFileCoordinate || number > kMaxFileCoordinate) {
            failAt(path, "cislo " + value.dump() + " lezi mimo rozsah -" +
                             std::to_string(kMaxFileCoordinate) + " az " +
                             std::to_string(kMaxFileCoordinate));
        }
        return number;
    }

    // [first, second] of a list that must hold exactly two items.
    const Json& pair(const Json& value, const std::string& path, const char* what) const {
        if (!value.is_array() || value.size() != 2) {
            failAt(path, std::string("ocekavana dvojice ") + what + ", nalezeno " +
                             inQuotes(value.dump()));
        }
        // Hands back the same list, not a copy, so the result is valid as long as the document is.
        return value;
    }

    FileLayout readBoard(const Json& board, const std::string& path, std::size_t index) const {
        if (!board.is_object()) {
            failAt(path, "rozvrzeni musi byt objekt JSON");
        }
        FileLayout layout;
        const auto name = board.find("name");
        const auto id = board.find("id");
        // The name is chosen in the order "name", "id", file stem with the board's number counted
        // from 1. An empty or non-text entry is passed over without an error.
        if (name != board.end() && name->is_string() && !name->get<std::string>().empty()) {
            layout.name = name->get<std::string>();
        } else if (id != board.end() && id->is_string() && !id->get<std::string>().empty()) {
            layout.name = id->get<std::string>();
        } else {
            layout.name = stemOf(fileName_) + " " + std::to_string(index + 1);
        }
        const auto map = board.find("map");
        if (map == board.end() || !map->is_array()) {
            failAt(path, "chybi seznam vrstev \"map\"");
        }
        for (std::size_t l = 0; l < map->size(); ++l) {
            const std::string layerPath = path + ".map[" + std::to_string(l) + "]";
            // Each layer is [z, rows] and each row [y, columns]. So [0, [[2, [4, [10, 3]]]]] puts
            // tiles at z 0, y 2 and x 4, 10, 12 and 14. The order and any repeats are kept as they
            // stand.
            const Json& layer = pair((*map)[l], layerPath, "[z, radky]");
            const std::int64_t z = integer(layer[0], layerPath + "[0]");
            if (!layer[1].is_array()) {
                failAt(layerPath + "[1]", "ocekavan seznam radku [y, x]");
            }
            for (std::size_t r = 0; r < layer[1].size(); ++r) {
                const std::string rowPath = layerPath + "[1][" + std::to_string(r) + "]";
                const Json& row = pair(layer[1][r], rowPath, "[y, x]");
                const std::int64_t y = integer(row[0], rowPath + "[0]");
                readColumns(row[1], rowPath + "[1]", z, y, layout);
            }
        }
        return layout;
    }

    // One number x, or a list of numbers x and pairs [startX, count].
    void readColumns(const Json& xs, const std::string& path, std::int64_t z, std::int64_t y,
                     FileLayout& layout) const {
        if (!xs.is_array()) {
            // FileTile is filled as layer, column, row, although the file names the row before the
            // columns.
            add(layout, {z, integer(xs, path), y}, path);
            return;
        }
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const std::string itemPath = path + "[" + std::to_string(i) + "]";
            const Json& item = xs[i];
            if (!item.is_array()) {
                add(layout, {z, integer(item, itemPath), y}, itemPath);
                continue;
            }
            const Json& run = pair(item, itemPath, "[startX, pocet]");
            const std::int64_t start = integer(run[0], itemPath + "[0]");
            const std::int64_t count = integer(run[1], itemPath + "[1]");
            // Must precede the cast to std::size_t below, where a negative count would turn into a
            // huge one.
            if (count < 1) {
                failAt(itemPath + "[1]",
                       "pocet kostek v behu musi byt kladny, nalezeno " + std::to_string(count));
            }
            // Checks the total the run would reach before it is expanded, so a few bytes of input
            // with a large count do not fill memory first. The sum cannot overflow, as integer()
            // has already bounded the count.
            checkDescribedCount(layout.tiles.size() + static_cast<std::size_t>(count), fileName_,
                                "polozka " + itemPath);
            for (std::int64_t k = 0; k < count; ++k) {
                // Tiles in a run stand two units apart: start 10 and count 3 give 10, 12 and 14.
                add(layout, {z, start + 2 * k, y}, itemPath);
            }
        }
    }

    void add(FileLayout& layout, const FileTile& tile, const std::string& path) const {
        layout.tiles.push_back(tile);
        // Tiles given one by one are checked here, as no total is known for them in advance.
        checkDescribedCount(layout.tiles.size(), fileName_, "polozka " + path);
    }

    std::string_view text_;
    const std::string& fileName_;
};

} // namespace

std::vector<FileLayout> readMah(std::string_view bytes, const std::string& fileName) {
    return MahReader(bytes, fileName).read();
}

} // namespace tilvard::formats::detail
