/*
 * Compares what formatLayout, formatDesktopEntry and writeLayout produce with text worked out by
 * hand. The models come from small fixtures whose tiles are {x, y, layer}, unlike the {layer, x,
 * y} of the import tests. They lie away from the origin on purpose in several tests, since the
 * writers move the layout to the edge of the board or, for Kyodai, to the middle of its field. The
 * later tests cover models a format cannot hold and the files that are left on disk afterwards.
 */
#include "format_fixtures.h"
#include "formats/formats.h"
#include "support/layout_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace tilvard::formats {
namespace {

using tilvard::testing::LayoutFixture;
using tilvard::testing::TempDir;

// Two tiles side by side in layer 1 and one over their seam in layer 2.
LayoutFixture smallPyramid() {
    return LayoutFixture({{3, 2, 1}, {5, 2, 1}, {4, 2, 2}});
}

// Returns the message, or "accepted" when the text was produced. That lets one comparison serve
// both outcomes.
std::string refusal(Format format, const layout::Model& model) {
    try {
        formatLayout(format, model, "x");
    } catch (const FormatError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(Writers, WriteKMahjonggVersion11OnTheSmallestBoard) {
    // The tiles span x 3 to 6 and y 2 to 3, hence w4 and h2 with no margin. Digits 1 2 over 4 3
    // are the quarters of one tile; in the second depth they start one cell to the right.
    EXPECT_EQ(formatLayout(Format::kmahjongg, smallPyramid().model, "Hrad"),
              "kmahjongg-layout-v1.1\nw4\nh2\nd2\n1212\n4343\n.12.\n.43.\n");
    EXPECT_EQ(formatDesktopEntry("Hrad\nnovy", "hrad.layout"),
              "[KMahjonggLayout]\nName=Hrad\\nnovy\nDescription=\nAuthor=\nAuthorEmail=\n"
              "VersionFormat=1\nFileName=hrad.layout\n");
    // The first line with its line feed takes 18 characters, and the Name line has 25. A leading
    // blank becomes \s, a backslash is doubled, a tab becomes \t, and the control character 0x01
    // turns into a blank.
    EXPECT_EQ(formatDesktopEntry(" Draci \\ brana\t\x01", "x.layout").substr(18, 25),
              "Name=\\sDraci \\\\ brana\\t \n");
}

TEST(Writers, WriteGnomeMapInTileUnitsWithHalves) {
    // With the corner moved to 0 the second tile is 2 cells right and 1 down, which is 1 and 0.5
    // in tile units. Two tiles also satisfy the format's demand for an even count.
    EXPECT_EQ(
        formatLayout(Format::gnomeMap, LayoutFixture({{3, 2, 1}, {5, 3, 1}}).model, "Hrad & spol"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<mahjongg>\n"
        "  <map name=\"Hrad &amp; spol\" scorename=\"Hrad &amp; spol\">\n"
        "    <tile x=\"0\" y=\"0\" z=\"0\" />\n    <tile x=\"1\" y=\"0.5\" z=\"0\" />\n"
        "  </map>\n</mahjongg>\n");
}

TEST(Writers, WriteMahWithRunsAndAStableId) {
    // After the shift the first row has x 0, 2, 4 and 8. The first three follow each other and
    // form the run [0,3]; 8 stands alone. The tile of layer 2 moves to x 1, y 2.
    LayoutFixture layout({{2, 1, 1}, {4, 1, 1}, {6, 1, 1}, {10, 1, 1}, {3, 3, 2}});
    const std::string text = formatLayout(Format::mah, layout.model, "Rada");
    const std::size_t id = text.find("\"id\":\"");
    ASSERT_NE(id, std::string::npos);
    // Six is the length of the searched text "id":" and 16 the number of hex digits in the id.
    const std::string hash = text.substr(id + 6, 16);
    EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(text, "{\"mah\":\"1.0\",\"boards\":[{\"id\":\"" + hash +
                        "\",\"name\":\"Rada\",\"map\":[[0,[[0,[[0,3],8]]]],[1,[[2,[1]]]]]}]}\n");
    // Only the name differs between the two texts, so the id depends on the tiles and not on the
    // name. Other tiles must give another id, as the next check shows.
    EXPECT_EQ(formatLayout(Format::mah, layout.model, "Jinak"),
              text.substr(0, text.find("Rada")) + "Jinak" + text.substr(text.find("Rada") + 4));
    EXPECT_EQ(formatLayout(Format::mah, smallPyramid().model, "Rada").find(hash),
              std::string::npos);
}

TEST(Writers, WriteKyodaiCentredInItsField) {
    const std::string text = formatLayout(Format::kyodai, smallPyramid().model, "Hrad");
    ASSERT_TRUE(text.starts_with("Kyodai 6.0\r\nHrad\r\n"));
    const std::string rows = text.substr(std::string("Kyodai 6.0\r\nHrad\r\n").size());
    // Five levels of 20 rows make 100 rows, each 34 cells plus CR and LF. All levels are written,
    // including the empty ones.
    ASSERT_EQ(rows.size(), 100u * 36u);
    // Width 4, height 2: columns 15..18, rows 9..10 of 34 x 20.
    std::string cells;
    for (std::size_t i = 0; i < rows.size(); i += 36) {
        EXPECT_EQ(rows.substr(i + 34, 2), "\r\n");
        // Line ends are dropped here so that the positions found below count cells only.
        cells += rows.substr(i, 34);
    }
    std::vector<std::size_t> ones;
    for (std::size_t i = cells.find('1'); i != std::string::npos; i = cells.find('1', i + 1)) {
        ones.push_back(i);
    }
    // The margins are (34 - 4) / 2 = 15 and (20 - 2) / 2 = 9. A level has 34 * 20 = 680 cells,
    // which is the offset of the tile in layer 2, one column further right at 16.
    EXPECT_EQ(ones, (std::vector<std::size_t>{9 * 34 + 15, 9 * 34 + 17, 680 + 9 * 34 + 16}));
}

TEST(Writers, RefuseWhatAFormatCannotHoldAndSayWhy) {
    LayoutFixture sixLayers({{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {1, 1, 4}, {1, 1, 5}, {1, 1, 6}});
    // Sizes count the second cell of the last tile: corners at x 1 and 34 cover 1 to 35, so 35
    // columns. The same goes for y 20 below, which gives 21 rows.
    LayoutFixture tooWide({{1, 1, 1}, {34, 1, 1}});
    LayoutFixture tooHigh({{1, 1, 1}, {1, 20, 1}});
    LayoutFixture odd({{1, 1, 1}, {3, 1, 1}, {5, 1, 1}});
    LayoutFixture empty;
    struct Case {
        Format format;
        // Only a reference is kept, so the fixtures have to be named variables that outlive the
        // table.
        const layout::Model& model;
        std::string message;
    };
    const Case cases[] = {
        {Format::kyodai, sixLayers.model,
         "Rozvrzeni nelze zapsat ve formatu Kyodai (*.lay): unese nejvyse 5 vrstev, rozvrzeni "
         "ma kostky ve vrstve 6"},
        {Format::kyodai, tooWide.model,
         "Rozvrzeni nelze zapsat ve formatu Kyodai (*.lay): pole ma 34 x 20 policek, rozvrzeni "
         "zabira 35 x 2"},
        {Format::kyodai, tooHigh.model,
         "Rozvrzeni nelze zapsat ve formatu Kyodai (*.lay): pole ma 34 x 20 policek, rozvrzeni "
         "zabira 2 x 21"},
        {Format::gnomeMap, odd.model,
         "Rozvrzeni nelze zapsat ve formatu GNOME Mahjongg (*.map): jeho hra nacte jen mapu se "
         "sudym poctem 2 az 144 kostek, rozvrzeni ma 3"},
        {Format::mah, empty.model, "Rozvrzeni neobsahuje zadnou kostku: neni co zapsat"},
        {Format::mjo, odd.model,
         "Rozvrzeni nelze zapsat ve formatu Mah Jongg (*.mjo): tento format umime jen cist"},
        {Format::xmahjongg, odd.model,
         "Rozvrzeni nelze zapsat ve formatu xmahjongg (*): tento format umime jen cist"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusal(c.format, c.model), c.message);
    }
    // Five layers and the full field fit.
    LayoutFixture fits({{1, 1, 1}, {33, 19, 1}, {1, 1, 5}});
    // The corner at (33, 19) ends at column 34 and row 20, exactly the limits, and layer 5 is the
    // last one allowed.
    EXPECT_EQ(refusal(Format::kyodai, fits.model), "accepted");
}

TEST(Writers, WriteLayoutReplacesTheFileAndWritesTheCompanion) {
    TempDir dir;
    tilvard::testing::writeBytes(dir / "hrad.layout", "old");
    writeLayout(dir / "hrad.layout", Format::kmahjongg, smallPyramid().model);
    // The layout's name is the file name without its extension.
    EXPECT_EQ(tilvard::testing::readBytes(dir / "hrad.layout"),
              formatLayout(Format::kmahjongg, smallPyramid().model, "hrad"));
    EXPECT_EQ(tilvard::testing::readBytes(dir / "hrad.desktop"),
              formatDesktopEntry("hrad", "hrad.layout"));
    writeLayout(dir / "hrad.lay", Format::kyodai, smallPyramid().model);
    EXPECT_TRUE(
        tilvard::testing::readBytes(dir / "hrad.lay").starts_with("Kyodai 6.0\r\nhrad\r\n"));
    // The complete listing shows that only KMahjongg gets a .desktop companion and that no other
    // file stays behind.
    EXPECT_EQ(tilvard::testing::sortedEntries(dir.path()),
              (std::vector<std::string>{"hrad.desktop", "hrad.lay", "hrad.layout"}));

    // A single tile is an odd count, which the map format refuses and mah accepts. The error in
    // the missing folder therefore comes from the file system and not from the layout.
    LayoutFixture odd({{1, 1, 1}});
    try {
        writeLayout(dir / "a.map", Format::gnomeMap, odd.model);
        ADD_FAILURE() << "wrote an odd map";
    } catch (const FormatError& error) {
        EXPECT_TRUE(
            std::string(error.what())
                .starts_with("Soubor " + (dir / "a.map").string() + ": Rozvrzeni nelze zapsat"));
    }
    // A refused layout must not leave an empty or partial file.
    EXPECT_FALSE(std::filesystem::exists(dir / "a.map"));
    try {
        writeLayout(dir / "missing" / "a.mah", Format::mah, odd.model);
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const FormatError& error) {
        EXPECT_NE(std::string(error.what()).find((dir / "missing").string()), std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace tilvard::formats
