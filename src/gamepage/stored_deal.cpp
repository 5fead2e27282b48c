/*
 * Reads the faces a generated layout file stores, in one pass over its bytes. The text is cut at
 * the end mark and must begin with manual=0, then the variable o is looked up and its
 * comma-separated numbers are checked one at a time. A fault in the list clears the faces gathered
 * so far and sets damage, so a caller does not see half a deal.
 */
#include "gamepage/stored_deal.h"

#include "gamepage/face_rules.h"

namespace tilvard::gamepage {
namespace {

constexpr std::string_view kHeader = "manual=";
// More faces than any layout holds means a damaged list; stop reading there.
constexpr std::size_t kMostFaces = 144;

// The value of the first variable with the given name ("o" for "&o="), or nothing.
bool findVariable(std::string_view text, std::string_view name, std::string_view& value) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('&', start), text.size());
        // Names are compared from the start of an item, so a variable foo is not taken for o.
        const std::string_view item = text.substr(start, end - start);
        if (item.size() > name.size() && item.substr(0, name.size()) == name &&
            item[name.size()] == '=') {
            value = item.substr(name.size() + 1);
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

StoredFaces readStoredFaces(std::string_view bytes) {
    StoredFaces stored;
    // Without a byte 26, find gives npos and min turns that into the full length.
    const std::string_view text = bytes.substr(0, std::min(bytes.find('\x1a'), bytes.size()));
    if (text.size() <= kHeader.size() || text.substr(0, kHeader.size()) != kHeader ||
        text[kHeader.size()] != '0') {
        return stored;
    }
    stored.generated = true;
    std::string_view list;
    if (!findVariable(text.substr(kHeader.size()), "o", list)) {
        stored.damage = "Poskozeny soubor: generovany soubor nema rozdani tvaru \"&o=\"";
        return stored;
    }
    const std::string bad = "Poskozeny soubor: rozdani \"&o=\" obsahuje neplatny tvar";
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string_view number = list.substr(start, end - start);
        // Two digits at most and no leading zero: 7 and 42 pass, 07 and 100 do not, and the sum
        // below cannot overflow.
        if (number.empty() || number.size() > 2 || number.front() == '0' ||
            number.find_first_not_of("0123456789") != std::string_view::npos) {
            stored.damage = bad;
            stored.faces.clear();
            return stored;
        }
        const int face =
            number.size() == 1 ? number[0] - '0' : (number[0] - '0') * 10 + (number[1] - '0');
        // The count is tested before the face is added, so 144 faces pass and the 145th is
        // refused.
        if (face < kFirstFace || face > kLastFace || stored.faces.size() == kMostFaces) {
            stored.damage = face < kFirstFace || face > kLastFace
                                ? bad
                                : "Poskozeny soubor: rozdani \"&o=\" ma vice nez 144 tvaru";
            stored.faces.clear();
            return stored;
        }
        stored.faces.push_back(face);
        // A comma at the very end does not stop here: the next round finds an empty number and
        // reports damage, as it does for an empty list.
        if (end == list.size()) {
            return stored;
        }
        start = end + 1;
    }
}

} // namespace tilvard::gamepage
