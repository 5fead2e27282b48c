/*
 * Feeds hand-written bytes of each format to parseLayouts and compares the resulting tiles, names,
 * reports or error messages. Three tables drive the tests: well-formed input with the expected
 * layouts, malformed input with fragments of the expected message, and a few tile sets that
 * inFormat spells out in five formats. The last table shows that the same board leads to the same
 * report whichever of those formats carried it. Expected tiles are {layer, x, y} and, except for
 * mjo, are shifted so that the smallest x and y are 1.
 */
#include "format_fixtures.h"
#include "formats/formats.h"

#include <gtest/gtest.h>

namespace tilvard::formats {
namespace {

using testing::Tiles;

// Three tiles in layer 1 at x = 1, 3, 5 and one in layer 2 at x = 2, over the seam of the
// first two (a half offset), all in row 1: the common picture of most fixtures below.
const Tiles kRowWithHalfOffset = {{1, 1, 1}, {1, 3, 1}, {1, 5, 1}, {2, 2, 1}};

std::string kyodaiGrid(const Tiles& tiles) {
    // Whitespace between cells is skipped: rows of 34 with a blank in the middle.
    std::string text;
    const std::string cells = testing::grid(tiles, 34, 20, 5, '0', false);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        text += cells[i];
        // The stride of 35 takes a row as 34 cells and a line end of one character. Remainder 17
        // is the 18th cell, so the blank falls inside the row and not at its edge.
        if (i % 35 == 17) {
            text += ' ';
        }
    }
    return text;
}

// One input may hold several layouts. The names and layouts lists run in parallel and need the
// same length, because the test compares only the number of layouts before it indexes both.
struct ReadCase {
    const char* title;
    Format format;
    std::string bytes;
    std::vector<std::string> names;
    std::vector<Tiles> layouts;
};

std::vector<ReadCase> readCases() {
    // In the v1.0 case x 4, 6, 5 and y 2 shift to x 1, 3, 2 and y 1. In the map a row from 0 to 2
    // covers whole tiles, so x becomes 1, 3, 5, while 0.5 becomes 2. The block's own z="0"
    // overrides the z="3" of the layer around it. In mah the run [0,3] means three tiles at 0, 2
    // and 4, a bare 1 stands for a list with one entry, and a board without a name is called by
    // its id.
    return {
        {"mjo keeps file order and positions",
         Format::mjo,
         "manual=1&v=2,2,0,0,0,0,0&i=1,2,1,2&p=2,2,1,1&x=5,7,5,7&y=4,4,4,4&l=1,2&e=2,2",
         {"rozvrzeni"},
         {{{2, 5, 4}, {2, 7, 4}, {1, 5, 4}, {1, 7, 4}}}},
        {"kmahjongg v1.1 with comments and a half offset",
         Format::kmahjongg,
         "kmahjongg-layout-v1.1\n# a comment\nw7\nh3\nd2\n"
         "121212.\n434343.\n.......\n"
         "#between depths\n"
         ".12....\n.43....\n.......\n",
         {"rozvrzeni"},
         {{{1, 1, 1}, {1, 3, 1}, {1, 5, 1}, {2, 2, 1}}}},
        {"kmahjongg v1.0 fixed 32 x 16 x 5, CRLF",
         Format::kmahjongg,
         "kmahjongg-layout-v1.0\r\n" +
             testing::grid({{1, 4, 2}, {1, 6, 2}, {5, 5, 2}}, 32, 16, 5, '.', true),
         {"rozvrzeni"},
         {{{1, 1, 1}, {1, 3, 1}, {5, 2, 1}}}},
        {"kmahjongg variant header with name comment",
         Format::kmahjongg,
         "mahjongg-layout-v1.1\n# name: Hrad\n# by: Nekdo\nw4\nh2\nd1\n1.1.\n....\n",
         {"Hrad"},
         {{{1, 1, 1}, {1, 3, 1}}}},
        {"GNOME map: several maps, layers, rows, blocks, case",
         Format::gnomeMap,
         R"(<?xml version="1.0"?>
<mahjongg>
  <!-- two maps -->
  <map name="Prvni" scorename="prvni">
    <layer z="0"><row y="0" left="0" right="2"/></layer>
    <TILE X="0.5" y="0" z="1"/>
  </map>
  <MAP Name="Druhy">
    <column x="0" top="0" bottom="1"/>
    <layer z="3"><block left="2" right="3" top="0" bottom="1" z="0"/></layer>
  </MAP>
</mahjongg>
)",
         {"Prvni", "Druhy"},
         {kRowWithHalfOffset, {{1, 1, 1}, {1, 1, 3}, {1, 5, 1}, {1, 7, 1}, {1, 5, 3}, {1, 7, 3}}}},
        {"xmahjongg: row, column, level, comments ignored",
         Format::xmahjongg,
         "# xmahjongg layout\nname whatever\n0 2 1\n0\t0 0\n  0 2 0  \n0 4 0\n",
         {"rozvrzeni"},
         {{{1, 1, 1}, {1, 3, 1}, {1, 5, 1}, {2, 3, 1}}}},
        {"xmahjongg reads a KMahjongg file by its first byte",
         Format::xmahjongg,
         "kmahjongg-layout-v1.1\nw2\nh2\nd1\n12\n43\n",
         {"rozvrzeni"},
         {{{1, 1, 1}}}},
        {"Kyodai 3.0: the 3,400-cell grid, name before ::",
         Format::kyodai,
         "Kyodai 3.0\r\nHrad by Nekdo :: Klasika\r\n" +
             kyodaiGrid({{1, 0, 0}, {1, 2, 0}, {1, 4, 0}, {2, 1, 0}}),
         {"Hrad by Nekdo"},
         {kRowWithHalfOffset}},
        {"Kyodai 6.0, last cell of the field",
         Format::kyodai,
         "Kyodai 6.0\nRoh\n" + kyodaiGrid({{5, 32, 18}, {1, 0, 0}}),
         {"Roh"},
         {{{1, 1, 1}, {5, 33, 19}}}},
        {"mah: [startX, count] runs, single numbers, several boards",
         Format::mah,
         R"({"mah":"1.0","boards":[
              {"id":"a1","name":"Prvni","cat":"X","by":"Y","map":[[0,[[0,[[0,3]]]]],[1,[[0,1]]]]},
              {"id":"b2","map":[[0,[[2,[0]],[0,[0,[2,1]]]]]]}]})",
         {"Prvni", "b2"},
         {kRowWithHalfOffset, {{1, 1, 3}, {1, 1, 1}, {1, 3, 1}}}},
    };
}

TEST(Readers, ReadEachFormatsFixtureIntoTheSameModelPicture) {
    for (const ReadCase& c : readCases()) {
        SCOPED_TRACE(c.title);
        const std::vector<ImportedLayout> layouts = parseLayouts(c.format, c.bytes, "rozvrzeni");
        ASSERT_EQ(layouts.size(), c.layouts.size());
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            EXPECT_EQ(layouts[i].name, c.names[i]);
            // The lists are compared unsorted, so the order counts too: layer by layer, with the
            // file's own order inside each layer. Only mjo keeps the order of its layers as
            // written, here 2 before 1.
            EXPECT_EQ(layouts[i].tiles, c.layouts[i]);
        }
    }
}

struct MalformedCase {
    Format format;
    std::string bytes;
    std::vector<std::string> parts; // every one appears in the message
};

// Cells without line breaks, so that the column in the message equals the cell's number: with 3401
// cells the surplus one is at column 3401. A full field is 34 x 20 x 5 = 3400.
std::string kyodaiCells(std::size_t count, char cell) {
    return std::string(count, cell);
}

TEST(Readers, RefuseMalformedInputNamingFilePlaceAndReason) {
    // The expected numbers follow from the input. Version 1.0 has a fixed field of 32 x 16 x 5 =
    // 2560 cells, and w2, h2, d1 ask for 4. A block from 0 to 1000 both ways would be 1001 x 1001
    // tiles, far over the limit of 20000. 1e999 does not fit a double, and 18446744073709551615 is
    // the largest unsigned 64-bit value. A path such as boards[0].map[0][1][0][1][0] goes through
    // the level, its rows, the first row, its entries and the first entry.
    const MalformedCase cases[] = {
        {Format::mjo, "Manual=1&v=2", {"Soubor x.dat:", "manual="}},
        {Format::mjo, "manual=1&v=1,0,0,0,0,0,0&p=1", {"Soubor x.dat:", "konci"}},
        {Format::mjo, "manual=1&v=1,0,0,0,0,0,0&p=9&x=1&y=1", {"cislo vrstvy"}},
        {Format::mjo, "manual=1&v=1,0,0,0,0,0,0&p=1&x=a&y=1", {"'a' neni platne cele cislo"}},
        {Format::kmahjongg, "kmahjongg-layout-v2.0\n", {"Soubor x.dat, radek 1:", "v2.0"}},
        {Format::kmahjongg, "", {"radek 1", "hlavicka"}},
        {Format::kmahjongg, "kmahjongg-layout-v1.1\nw2\nh2\nd1\n12\n4\n", {"3 znaku", "= 4"}},
        {Format::kmahjongg, "kmahjongg-layout-v1.0\n1.\n", {"2 znaku", "= 2560"}},
        {Format::kmahjongg, "kmahjongg-layout-v1.1\nw2x\nh2\nd1\n", {"radek 2", "rozmer w"}},
        {Format::kmahjongg, "kmahjongg-layout-v1.1\nw2\nh0\nd1\n", {"radek 3", "kladne"}},
        {Format::kmahjongg, "kmahjongg-layout-v1.1\nw2\nd1\n", {"chybi", "rozmerem h"}},
        {Format::gnomeMap,
         "<mahjongg><map>\n<tile x='1' y='1'></map>",
         {"Soubor x.dat, radek 2", "koncova znacka"}},
        {Format::gnomeMap, "<layout/>", {"radek 1, sloupec 1", "<mahjongg>"}},
        {Format::gnomeMap, "<mahjongg>\n<other/>\n</mahjongg>", {"zadnou mapu"}},
        {Format::gnomeMap,
         "<mahjongg><map>\n  <tile x='1,5' y='1'/></map></mahjongg>",
         {"radek 2, sloupec 3", "atribut x", "'1,5'"}},
        {Format::gnomeMap, "<mahjongg><map><tile x='nan' y='1'/></map></mahjongg>", {"atribut x"}},
        {Format::gnomeMap,
         "<mahjongg><map><row y='1' left='0'/></map></mahjongg>",
         {"prvku <row> chybi atribut right"}},
        {Format::gnomeMap,
         "<mahjongg><map><tile x='1' y='1' z='1.5'/></map></mahjongg>",
         {"atribut z", "cele cislo"}},
        {Format::gnomeMap,
         "<mahjongg><map><block left='0' right='1000' top='0' bottom='1000'/></map></mahjongg>",
         {"vice nez 20000 kostek"}},
        {Format::xmahjongg, "0 0 0\n0 99999999 0\n", {"radek 2", "'99999999'", "rozsah"}},
        {Format::kyodai, "Kyodai 5.0\nx\n", {"radek 1", "'Kyodai 5.0'"}},
        {Format::kyodai, "Kyodai 3.0", {"radek 2", "jmenem"}},
        {Format::kyodai, "Kyodai 3.0\nx\n" + kyodaiCells(3399, '0'), {"jen 3399 z 3400"}},
        {Format::kyodai,
         "Kyodai 3.0\nx\n" + kyodaiCells(3401, '0'),
         {"radek 3, sloupec 3401", "vice nez 3400"}},
        {Format::kyodai, "Kyodai 6.0\nx\n00\n0200", {"radek 4, sloupec 2", "'2'"}},
        {Format::mah, "{\"mah\":\"1.0\",\n\"boards\":[}", {"radek 2, sloupec 11", "JSON"}},
        {Format::mah, "[]", {"seznam neobsahuje zadne rozvrzeni"}},
        {Format::mah, "42", {"objekt JSON", "seznam rozvrzeni"}},
        {Format::mah, R"({"mah":"2.0","boards":[]})", {"polozka mah", "verze '2.0'"}},
        {Format::mah, R"({"mah":"1.0"})", {"boards"}},
        {Format::mah,
         R"({"mah":"1.0","boards":[{"map":[[1e999,[]]]}]})",
         {"Soubor x.dat:", "prilis velke"}},
        {Format::mah,
         R"({"mah":"1.0","boards":[{"map":[[0,[[0,[1.5]]]]]}]})",
         {"polozka boards[0].map[0][1][0][1][0]", "cele cislo", "1.5"}},
        {Format::mah,
         R"({"mah":"1.0","boards":[{"map":[[0,[[0,[[4,0]]]]]]}]})",
         {"boards[0].map[0][1][0][1][0][1]", "kladny"}},
        {Format::mah,
         R"({"mah":"1.0","boards":[{"map":[[0,[[0,1,2]]]]}]})",
         {"boards[0].map[0][1][0]", "dvojice [y, x]"}},
        {Format::mah,
         R"({"mah":"1.0","boards":[{"map":[[0,[[0,[[0,99999]]]]]]}]})",
         {"vice nez 20000 kostek"}},
        {Format::mah,
         R"({"mah":"1.0","boards":[{"map":[[18446744073709551615,[]]]}]})",
         {"boards[0].map[0][0]", "rozsah"}},
    };
    for (const MalformedCase& c : cases) {
        // The trace is cut to 60 bytes because some inputs are thousands of cells long.
        SCOPED_TRACE(c.bytes.substr(0, 60));
        try {
            parseLayouts(c.format, c.bytes, "x.dat");
            // Reached only when nothing was thrown. It records the failure and lets the loop go on
            // to the next case.
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& error) {
            for (const std::string& part : c.parts) {
                EXPECT_NE(std::string(error.what()).find(part), std::string::npos)
                    << error.what() << " lacks " << part;
            }
        }
    }
}

} // namespace
} // namespace tilvard::formats

namespace tilvard::formats {
namespace {

// A tile as a file places it: level z from 0, half-tile cells x and y from 0.
struct FileTile {
    int z;
    int x;
    int y;
};

// The same tiles written by hand in each format's own terms.
std::string inFormat(Format format, const std::vector<FileTile>& tiles) {
    // The size of the smallest box around the tiles, needed only by the two grid formats.
    int width = 0;
    int height = 0;
    int depth = 0;
    for (const FileTile& tile : tiles) {
        // A tile reaches two cells from its corner, so a corner at x 4 needs a width of 6. The
        // level counts from 0, so level 1 needs a depth of 2.
        width = std::max(width, tile.x + 2);
        height = std::max(height, tile.y + 2);
        depth = std::max(depth, tile.z + 1);
    }
    std::string text;
    switch (format) {
    case Format::kmahjongg:
    case Format::kyodai: {
        const bool kyodai = format == Format::kyodai;
        // Kyodai has no size in its header: the field is fixed, and a tile outside it would be
        // written past the end of the cells or into a wrong row.
        if (kyodai) {
            width = 34;
            height = 20;
            depth = 5;
        }
        // Cells run level by level, row by row. In a 6 x 3 grid a tile at z 1, x 4, y 0 is cell 1
        // * 18 + 0 * 6 + 4 = 22. Only the top left corner is marked. Writing all four quarters
        // would let overlapping tiles overwrite each other's corners, and the overlap case needs
        // both corners to survive.
        std::string cells(static_cast<std::size_t>(width * height * depth), kyodai ? '0' : '.');
        for (const FileTile& tile : tiles) {
            cells[static_cast<std::size_t>(tile.z * width * height + tile.y * width + tile.x)] =
                '1';
        }
        text = kyodai ? "Kyodai 6.0\nName\n"
                      : "kmahjongg-layout-v1.1\nw" + std::to_string(width) + "\nh" +
                            std::to_string(height) + "\nd" + std::to_string(depth) + "\n";
        // The grid goes out as one long line, since the readers do not need line breaks between
        // rows.
        return text + cells + "\n";
    }
    case Format::gnomeMap:
        text = "<mahjongg><map name='m'>\n";
        for (const FileTile& tile : tiles) {
            // Map coordinates are in whole tiles, so the half cells are divided by 2 and an odd
            // one gets ".5": x 3 becomes 1.5. This holds for coordinates from 0 only, as -1 / 2 is
            // 0 and would lose the sign.
            text += "<tile x='" + std::to_string(tile.x / 2) + (tile.x % 2 != 0 ? ".5" : "") +
                    "' y='" + std::to_string(tile.y / 2) + (tile.y % 2 != 0 ? ".5" : "") + "' z='" +
                    std::to_string(tile.z) + "'/>\n";
        }
        return text + "</map></mahjongg>\n";
    case Format::xmahjongg:
        for (const FileTile& tile : tiles) {
            // The order is row, column, level, so y comes before x.
            text += std::to_string(tile.y) + " " + std::to_string(tile.x) + " " +
                    std::to_string(tile.z) + "\n";
        }
        return text;
    case Format::mah:
        text = R"({"mah":"1.0","boards":[{"id":"x","map":[)";
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            // Each tile gets a level entry of its own, even when the level repeats, so the reader
            // has to merge them. A tile at z 0, y 1, x 1 becomes [0,[[1,1]]], with x as a bare
            // number.
            text += (i == 0 ? "[" : ",[") + std::to_string(tiles[i].z) + ",[[" +
                    std::to_string(tiles[i].y) + "," + std::to_string(tiles[i].x) + "]]]";
        }
        return text + "]}]}";
    case Format::mjo:
        // Nothing is written for mjo and the text stays empty; the test below does not ask for it.
        break;
    }
    return text;
}

std::vector<FileTile> eightLayers() {
    std::vector<FileTile> tiles;
    for (int z = 0; z < 8; ++z) {
        // Two tiles a level give 16 in all; the test below tells this set from the others by that
        // number.
        tiles.push_back({z, 0, 0});
        tiles.push_back({z, 2, 0});
    }
    return tiles;
}

std::vector<FileTile> tiles145() {
    std::vector<FileTile> tiles;
    for (int i = 0; i < 145; ++i) {
        // Seventeen tiles fill a row of 34 cells, and 145 = 8 * 17 + 9 needs nine rows, 18 cells
        // high. The set therefore fits the Kyodai field of 34 x 20 as well.
        tiles.push_back({0, 2 * (i % 17), 2 * (i / 17)});
    }
    return tiles;
}

TEST(Readers, EveryPeerFormatReportsEightLayersOverlapsAnd145Tiles) {
    struct Case {
        const char* title;
        std::vector<FileTile> tiles;
        std::size_t kept;
        std::vector<std::vector<std::string>> report;
    };
    // In layer 2 of the overlap case (4, 2) is listed before (5, 1). The list formats keep (4, 2),
    // while the grids meet row 1 first and keep (5, 1). One tile goes either way, so that
    // expectation names no position. In layer 1 both orders drop (2, 2).
    const Case cases[] = {
        {"8 layers", eightLayers(), 14, {{"pro vrstvu 8", "2 kostky"}}},
        // Which of two overlapping tiles stays depends on the reading order: a grid reads rows.
        {"overlap",
         {{0, 0, 0}, {0, 1, 1}, {0, 4, 0}, {1, 3, 1}, {1, 4, 0}},
         3,
         {{"Vrstva 1", "prekryti", "1 kostka (2, 2)"}, {"Vrstva 2", "prekryti", "1 kostka"}}},
        {"145 tiles", tiles145(), 145, {{"145 kostek", "o 1 vic nez 144"}, {"lichy", "(145)"}}},
    };
    for (const Format format :
         {Format::kmahjongg, Format::gnomeMap, Format::xmahjongg, Format::kyodai, Format::mah}) {
        for (const Case& c : cases) {
            // The set is recognised by its count of 16; the others have 5 and 145 tiles. Without
            // the skip inFormat would index past the end of the five-level grid.
            if (format == Format::kyodai && c.tiles.size() == eightLayers().size()) {
                continue; // five levels: it cannot describe an eighth
            }
            SCOPED_TRACE(std::string(info(format).name) + ": " + c.title);
            const std::vector<ImportedLayout> layouts =
                parseLayouts(format, inFormat(format, c.tiles), "t");
            // Must stop the test on a wrong count, because layouts[0] is used right after it.
            ASSERT_EQ(layouts.size(), 1u);
            EXPECT_EQ(layouts[0].tiles.size(), c.kept);
            for (const auto& parts : c.report) {
                EXPECT_TRUE(testing::reportHas(layouts[0].report, parts))
                    << parts.front() << " not in " << ::testing::PrintToString(layouts[0].report);
            }
        }
    }
}

} // namespace
} // namespace tilvard::formats
