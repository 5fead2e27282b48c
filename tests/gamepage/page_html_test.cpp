/*
 * Renders a full 144-tile deal to one HTML string and inspects that string. The deal is read back
 * by cutting the JSON out of its script element and parsing it, so the tests see the same data as
 * the page's script. The checks cover the embedded numbers and visible texts, the absence of
 * outside addresses, and a name full of markup that has to survive both the HTML and the JSON
 * escaping.
 */
#include "gamepage/page_html.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tilvard::gamepage {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A deal of every face: 144 tiles in 12 rows of 12, faces 1..34 four times and 35..42 once.
GameDeal fullDeal(const std::string& name) {
    GameDeal deal;
    deal.name = name;
    deal.seed = 4242;
    for (int i = 0; i < 144; ++i) {
        // Tiles 0 to 135 take faces 1 to 34 in fours, so index 135 gives 1 + 33 = 34; from index
        // 136 the last eight take 35 to 42 once each.
        const int face = i < 136 ? 1 + i / 4 : 35 + (i - 136);
        // The last tile, index 143, becomes number 144 in layer 3 at (23, 23) with face 42.
        deal.tiles.push_back({i + 1, 1 + i % 3, 1 + 2 * (i % 12), 1 + 2 * (i / 12), face});
        // Counts down from 144 to 1, so it cannot be mistaken for the tile numbers. The deal only
        // has to be rendered, not played.
        deal.clearingOrder.push_back(144 - i);
    }
    return deal;
}

// The JSON the page's script reads its deal from.
nlohmann::json embeddedDeal(const std::string& page) {
    const std::string open = "<script type=\"application/json\" id=\"rozdani\">";
    const std::size_t start = page.find(open);
    EXPECT_NE(start, std::string::npos);
    const std::size_t from = start + open.size();
    // Cuts at the first closing tag, as a browser would. A raw closing tag inside the name would
    // shorten the JSON and make the parser throw.
    return nlohmann::json::parse(page.substr(from, page.find("</script>", from) - from));
}

TEST(GamePage, EmbedsTheDealAsItIs) {
    const GameDeal deal = fullDeal("Velka pyramida");
    const std::string page = gamePageHtml(deal);
    const nlohmann::json embedded = embeddedDeal(page);
    EXPECT_EQ(embedded["jmeno"], "Velka pyramida");
    EXPECT_EQ(embedded["seminko"], 4242);
    EXPECT_EQ(embedded["poradi"].get<std::vector<int>>(), deal.clearingOrder);
    ASSERT_EQ(embedded["kostky"].size(), deal.tiles.size());
    for (std::size_t i = 0; i < deal.tiles.size(); ++i) {
        const DealtTile& tile = deal.tiles[i];
        // Each tile is a bare array whose meaning rests on position: number, layer, x, y, face.
        // The page's script has to read it in that order.
        EXPECT_EQ(embedded["kostky"][i].get<std::vector<int>>(),
                  (std::vector<int>{tile.number, tile.layer, tile.x, tile.y, tile.face}));
    }
    EXPECT_THAT(page, HasSubstr("<title>Velka pyramida</title>"));
    EXPECT_THAT(page, HasSubstr("<p id=\"zbyva\">Zbyva 144 kostek</p>"));
    EXPECT_THAT(page, HasSubstr("hra --seed 4242"));
    EXPECT_LT(page.size(), 200u * 1024u);

    GameDeal fromFile = deal;
    // A deal without a seed must give a JSON null, not a missing key or 0, and the visible text
    // changes with it.
    fromFile.seed.reset();
    const std::string filePage = gamePageHtml(fromFile);
    EXPECT_TRUE(embeddedDeal(filePage)["seminko"].is_null());
    EXPECT_THAT(filePage, HasSubstr("Rozdani ze souboru."));
}

TEST(GamePage, RefersToNothingOutsideItself) {
    const std::string page = gamePageHtml(fullDeal("x"));
    // Every address in the page points into the page itself or is inline data.
    int addresses = 0;
    for (const std::string opening : {"src=", "href=", "action=", "url("}) {
        for (std::size_t at = page.find(opening); at != std::string::npos;
             at = page.find(opening, at + 1)) {
            std::size_t from = at + opening.size();
            // Skips the quotes, and the backslashes of quotes escaped inside script strings, to
            // reach the first character of the address.
            while (from < page.size() &&
                   (page[from] == '"' || page[from] == '\'' || page[from] == '\\')) {
                ++from;
            }
            // Five characters are just enough to recognise the data: prefix.
            const std::string target = page.substr(from, 5);
            ++addresses;
            EXPECT_TRUE(target.starts_with("#") || target.starts_with("data:")) << target;
        }
    }
    // Without this the loop would also pass on a page where it found no address at all.
    EXPECT_GT(addresses, 0);
    // The scan above sees only four spellings, so these searches cover the rest of the text,
    // script and styles included.
    EXPECT_THAT(page, Not(HasSubstr("http:")));
    EXPECT_THAT(page, Not(HasSubstr("https:")));
    EXPECT_THAT(page, Not(HasSubstr("@import")));
    EXPECT_THAT(page, Not(HasSubstr("fetch(")));
    EXPECT_THAT(page, Not(HasSubstr("XMLHttpRequest")));
    EXPECT_THAT(page, HasSubstr("Content-Security-Policy\" content=\"default-src 'none'"));
}

TEST(GamePage, AHostileNameStaysText) {
    // Closes the script, opens another and a comment, and brings both kinds of quote and a byte
    // that is not valid UTF-8.
    const std::string name = "</script><script>alert(1)</script><!-- & \"' \xff";
    const std::string page = gamePageHtml(fullDeal(name));
    // The page's own two scripts and nothing else.
    std::size_t scripts = 0;
    for (std::size_t at = page.find("<script"); at != std::string::npos;
         at = page.find("<script", at + 1)) {
        ++scripts;
    }
    EXPECT_EQ(scripts, 2u);
    // A comment opener followed by a script tag inside a script element can stop the next closing
    // tag from ending it, so the opener must not appear raw even in the JSON.
    EXPECT_THAT(page, Not(HasSubstr("<!--")));
    EXPECT_THAT(page, HasSubstr("<title>&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;&lt;!"
                                "-- &amp; &quot;&#39; \xef\xbf\xbd</title>"));
    // The script reads the name back as it was, the byte that is no UTF-8 as U+FFFD.
    EXPECT_EQ(embeddedDeal(page)["jmeno"],
              "</script><script>alert(1)</script><!-- & \"' \xef\xbf\xbd");
}

} // namespace
} // namespace tilvard::gamepage
