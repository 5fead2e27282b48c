/*
 * Builds the game page as one string: fixed markup, the compiled-in style and script, and the
 * values of the deal. Those values pass through a different escape depending on where they land:
 * escapeHtml for the title, heading and footer note, scriptSafeJson for the data block. The page
 * opens with kPageStart, and isGamePage recognises a page by that same constant, so the two stay
 * in step.
 */
#include "gamepage/page_html.h"

#include "gamepage/html_text.h"
#include "page_assets.h"

#include <nlohmann/json.hpp>

namespace tilvard::gamepage {
namespace {

using nlohmann::json;

// The name as valid UTF-8: bytes that are no UTF-8 become U+FFFD.
std::string validUtf8(const std::string& text) {
    // dump replaces the invalid bytes while it quotes the text, and parse takes the quoting off
    // again.
    return json::parse(json(text).dump(-1, ' ', false, json::error_handler_t::replace))
        .get<std::string>();
}

// JSON that may stand inside a script element: "<", ">" and "&" as \u escapes, so no text of
// the name can close the element or open a comment.
std::string scriptSafeJson(const json& value) {
    // In JSON these three characters can occur only inside strings, so replacing them throughout
    // the dumped text still parses to the same value.
    const std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    std::string safe;
    for (const char c : text) {
        switch (c) {
        case '<':
            safe += "\\u003c";
            break;
        case '>':
            safe += "\\u003e";
            break;
        case '&':
            safe += "\\u0026";
            break;
        default:
            safe += c;
        }
    }
    return safe;
}

json dealJson(const GameDeal& deal) {
    json tiles = json::array();
    for (const DealtTile& tile : deal.tiles) {
        tiles.push_back({tile.number, tile.layer, tile.x, tile.y, tile.face});
    }
    // A list of pairs that start with a string becomes an object. nlohmann::json sorts its keys,
    // so they are written as jmeno, kostky, poradi, seminko.
    return {{"jmeno", validUtf8(deal.name)},
            {"seminko", deal.seed ? json(*deal.seed) : json(nullptr)},
            {"kostky", tiles},
            {"poradi", deal.clearingOrder}};
}

std::string dealNote(const GameDeal& deal) {
    // An origin wins over a seed, and a deal with neither counts as read from a file.
    if (!deal.origin.empty()) {
        return deal.origin;
    }
    if (!deal.seed) {
        return "Rozdani ze souboru.";
    }
    const std::string seed = std::to_string(*deal.seed);
    return "Seminko " + seed + " (stejne rozdani da tilvard-sada hra --seed " + seed + ").";
}

// How every page begins, up to the mark that names what wrote it.
constexpr std::string_view kPageStart =
    "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta name=\"generator\" content=\"tilvard-sada hra\">\n";

} // namespace

bool isGamePage(std::string_view bytes) {
    // substr stops at the end of shorter input, which then simply compares unequal.
    return bytes.substr(0, kPageStart.size()) == kPageStart;
}

std::string gamePageHtml(const GameDeal& deal) {
    const std::string title = escapeHtml(validUtf8(deal.name));
    // Nothing may go in front of this, or isGamePage would no longer know the page.
    std::string page(kPageStart);
    // Nothing outside the page may be fetched, whatever the page holds.
    page += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
            "script-src 'unsafe-inline'; style-src 'unsafe-inline'; img-src data:\">\n";
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    // An empty icon keeps browsers from asking for a favicon on their own; the policy above lets
    // it through with img-src data:.
    page += "<link rel=\"icon\" href=\"data:,\">\n";
    page += "<title>" + title + "</title>\n<style>\n";
    // Goes in as it is, because references are not decoded inside a style or script element. Being
    // inline, both need the 'unsafe-inline' entries of the policy.
    page += detail::kPageStyle;
    page += "</style>\n</head>\n<body>\n";
    page += "<header>\n<h1>" + title + "</h1>\n";
    page += "<div class=\"ovladani\">\n"
            "<button type=\"button\" id=\"zpet\" title=\"Vrati posledni odebrany par (Z)\">"
            "Zpet</button>\n"
            "<button type=\"button\" id=\"znovu\" title=\"Rozehraje stejne rozdani od zacatku\">"
            "Znovu</button>\n"
            "<button type=\"button\" id=\"napoveda\" title=\"Ukaze jeden volny par (N)\">"
            "Napoveda</button>\n"
            "<label><input type=\"checkbox\" id=\"zvyraznit\"> Zvyraznit volne kostky</label>\n"
            "</div>\n";
    page += "<p id=\"zbyva\">Zbyva " + std::to_string(deal.tiles.size()) + " kostek</p>\n";
    page += "<p id=\"pary\"></p>\n";
    page += "<p id=\"zprava\" role=\"status\" aria-live=\"polite\"></p>\n</header>\n";
    page += "<main id=\"plocha\" aria-label=\"Hraci plocha\"><div id=\"hromada\"></div></main>\n";
    // The note is escaped because it can be deal.origin, which is free text.
    page += "<footer><p>Kliknete na dve volne kostky se stejnym obrazkem. Volna je kostka, na "
            "ktere nic nelezi a ktera ma volny levy nebo pravy bok. Klavesnice: sipky nebo Tab "
            "vyberou kostku, Enter nebo mezernik ji vezme, Z vrati tah, N napovi.</p>\n<p>" +
            escapeHtml(dealNote(deal)) + "</p></footer>\n";
    // The data block comes before the script, so its element already exists when the script
    // starts. Its JSON type keeps the browser from running it.
    page += "<script type=\"application/json\" id=\"rozdani\">" + scriptSafeJson(dealJson(deal)) +
            "</script>\n<script>\n";
    page += detail::kPageScript;
    page += "</script>\n</body>\n</html>\n";
    return page;
}

} // namespace tilvard::gamepage
