/*
 * Checks how the editor loads other programs' layout files and exports its own layout to their
 * formats, using real files in the fixture's program directory. Importing replaces the form's
 * questions and messages with callbacks that record them, and loads through the same button click
 * a user makes. Exporting adds four starting tiles and exports through Ctrl+E. Written files are
 * read back with formats::readLayouts, so an export is judged by its tiles and name. Callbacks
 * stay installed until replaced and the recorded lists are not cleared, so the steps inside a test
 * depend on their order.
 */
#include "editor/import_export.h"
#include "editor_fixture.h"
#include "formats/formats.h"
#include "layoutfile/captions.h"
#include "support/layout_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

// ">>" on the layout files of other programs, and "Export" (Ctrl+E).
namespace tilvard::editor {
namespace {

namespace fs = std::filesystem;
using testing::EditorFixture;
using ::testing::HasSubstr;
using testing::Place;

// Four tiles in a row, read at (1, 1) .. (7, 1) of layer 1.
const char* const kRowLayout = "kmahjongg-layout-v1.1\nw8\nh2\nd1\n12121212\n43434343\n";
// The eight columns of the file hold four tiles, each two cells wide, hence x 1, 3, 5 and 7. The
// order is that of sortedTilesOf, which comparisons with files rely on.
const std::vector<Place> kRowTiles = {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {7, 1, 1}};

// Two maps: a tile two layers above another with nothing between (reported), and a row.
const char* const kTwoMaps = R"(<mahjongg>
  <map name="Most"><tile x="0" y="0" z="0"/><tile x="0" y="0" z="2"/></map>
  <map name="Rada"><row y="0" left="0" right="3"/></map>
</mahjongg>)";

// Makes a dialog callback that fills in a name and confirms. The name is captured by value, so the
// callback may outlive the argument; returning false instead would mean a cancelled dialog.
std::function<bool(ui::FileDialog&)> choosing(const fs::path& name) {
    return [name](ui::FileDialog& dialog) {
        dialog.fileName = name.string();
        return true;
    };
}

// Goes from layer 1 upwards and keeps the chain order inside a layer. The result is not sorted, so
// the expected lists must follow that order.
std::vector<Place> tilesOf(const layout::Model& model) {
    std::vector<Place> tiles;
    for (int number = 1; number <= layout::kLayerCount; ++number) {
        for (const Place& place : testing::chainOf(*model.layer(number))) {
            tiles.push_back(place);
        }
    }
    return tiles;
}

// Reads the first layout of the file back as places. The file must hold at least one layout, since
// front() on an empty vector is undefined.
std::vector<Place> sortedTilesOf(const fs::path& file) {
    const std::vector<formats::ImportedLayout> layouts = formats::readLayouts(file);
    std::vector<Place> tiles;
    for (const formats::TilePosition& tile : layouts.front().tiles) {
        tiles.push_back({tile.x, tile.y, tile.layer});
    }
    // Formats may store tiles in different orders; sorting by layer, then x, then y makes files
    // comparable with one expected list.
    std::sort(tiles.begin(), tiles.end(), [](const Place& a, const Place& b) {
        return std::tie(a.layer, a.x, a.y) < std::tie(b.layer, b.x, b.y);
    });
    return tiles;
}

class Importing : public ::testing::Test {
protected:
    Importing() {
        // Unlike a fixed reply, answer is read at the moment of the question, so a test can change
        // its mind between two steps.
        form().askYesNo = [this](const std::string& question) {
            asked.push_back(question);
            return answer;
        };
        form().showInformation = [this](const std::string& title, const std::string& text) {
            // Title and text are joined with a bar so that one search can cover the end of the
            // title and the start of the text.
            shown.push_back(title + "|" + text);
        };
    }
    TForm1& form() { return *editor.form; }
    fs::path program() const { return editor.programDirectory.path(); }
    // The chooser has to be set before the click, because the click runs the dialog and the load
    // before it returns.
    void load(const fs::path& file) {
        form().otevrit.chooser = choosing(file);
        form().nacist.click();
    }

    EditorFixture editor;
    std::vector<std::string> asked;
    std::vector<std::string> shown;
    bool answer = true;
};

TEST_F(Importing, OffersEveryReadableFormatAndExportsToEveryWritableOne) {
    // A filter alternates descriptions and patterns, separated by bars. The combined entry at the
    // end leaves out xmahjongg, whose pattern * would match any file, and the export filter
    // doesn't offer that format either.
    EXPECT_EQ(form().otevrit.filter,
              "Mah Jongg (*.mjo)|*.mjo|KMahjongg (*.layout)|*.layout|GNOME Mahjongg (*.map)|*.map"
              "|xmahjongg (*)|*|Kyodai (*.lay)|*.lay|mah (*.mah)|*.mah"
              "|Vsechna rozlozeni|*.mjo;*.layout;*.map;*.lay;*.mah");
    EXPECT_EQ(form().zapsat.filter, "Mah Jongg (*.mjo)|*.mjo");
    EXPECT_EQ(form().exportovat.filter, "KMahjongg (*.layout)|*.layout|GNOME Mahjongg (*.map)|*.map"
                                        "|Kyodai (*.lay)|*.lay|mah (*.mah)|*.mah");
}

TEST_F(Importing, APeerLayoutBecomesAnUnsavedLayoutThatSavesAsMjo) {
    testing::writeBytes(program() / "jinde.layout", kRowLayout);
    load(program() / "jinde.layout");
    EXPECT_EQ(tilesOf(form().model), kRowTiles);
    EXPECT_TRUE(form().layoutChanged);
    EXPECT_THAT(form().caption, HasSubstr("KMahjongg"));
    EXPECT_TRUE(shown.empty()); // everything fitted
    // The proposed name keeps the folder and stem and changes the extension, so accepting it
    // leaves the imported file alone.
    EXPECT_EQ(form().zapsat.fileName, (program() / "jinde.mjo").string());

    answer = false;
    // A refused close with one question shows that the import counts as unsaved although a file
    // was just read.
    EXPECT_FALSE(form().FormClose());
    ASSERT_EQ(asked.size(), 1u);

    form().zapsat.chooser = [](ui::FileDialog&) { return true; }; // the proposed name
    form().ulozit.click();
    const std::string saved = testing::readBytes(program() / "jinde.mjo");
    // The first nine characters are enough to tell that the file was written in the editor's own
    // format.
    EXPECT_EQ(saved.substr(0, 9), "manual=1&");
    EXPECT_EQ(sortedTilesOf(program() / "jinde.mjo"), kRowTiles);
    EXPECT_FALSE(form().layoutChanged);
}

TEST_F(Importing, AMapFileAsksWhichMapAndShowsWhatDidNotFit) {
    testing::writeBytes(program() / "mapy.map", kTwoMaps);
    std::vector<std::string> offered;
    // Index of the map to take, counted from 0; no value stands for a cancelled list. The callback
    // captures it by reference, so changing it steers the next load.
    std::optional<std::size_t> pick = 0;
    form().chooseFromList = [&](const std::string& question,
                                const std::vector<std::string>& items) {
        EXPECT_EQ(question, kChooseMapQuestion);
        offered = items;
        return pick;
    };
    load(program() / "mapy.map");
    EXPECT_EQ(offered, (std::vector<std::string>{"Most", "Rada"}));
    // File coordinates count from 0 and the model's from 1, so z 0 and z 2 become layers 1 and 3.
    EXPECT_EQ(tilesOf(form().model), (std::vector<Place>{{1, 1, 1}, {1, 1, 3}}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown.front(), HasSubstr(std::string(kImportReportTitle) + "|mapy.map (Most)"));
    EXPECT_THAT(shown.front(), HasSubstr("Vrstva 3"));
    // The map's name is added to the file's stem, so two maps out of one file don't propose the
    // same name.
    EXPECT_EQ(form().zapsat.fileName, (program() / "mapy-Most.mjo").string());

    // Another map over the unsaved import: the question first.
    pick = 1;
    load(program() / "mapy.map");
    // One question in total: the first load started from an unchanged layout, while the second
    // would drop the unsaved import.
    EXPECT_EQ(asked, (std::vector<std::string>{kUnsavedLoadQuestion}));
    // The row runs from 0 to 3 in whole tiles, so tile i lands at x = 1 + 2 * i.
    EXPECT_EQ(tilesOf(form().model), kRowTiles);
    // The second map fitted completely, so no report is added to the one from the first load.
    EXPECT_EQ(shown.size(), 1u);

    // Cancelled: nothing changes.
    pick = std::nullopt;
    // An import puts the format's name into the caption, so an unchanged caption shows that the
    // cancelled load stopped before that.
    const std::string caption = form().caption;
    load(program() / "mapy.map");
    EXPECT_EQ(tilesOf(form().model), kRowTiles);
    EXPECT_EQ(form().caption, caption);
}

TEST_F(Importing, TellsMapsOfTheSameNameApart) {
    testing::writeBytes(program() / "dvojice.map", R"(<mahjongg>
  <map name="A"><row y="0" left="0" right="1"/></map>
  <map><row y="0" left="0" right="3"/></map>
  <map name="A"><row y="1" left="0" right="1"/></map>
</mahjongg>)");
    std::vector<std::string> offered;
    form().chooseFromList = [&](const std::string&, const std::vector<std::string>& items) {
        offered = items;
        // Counted from 0, so this picks the third map, the second one named A.
        return std::optional<std::size_t>(2);
    };
    load(program() / "dvojice.map");
    // A map without a name gets the file's stem and its position, and a repeated name gets its
    // position in brackets.
    EXPECT_EQ(offered, (std::vector<std::string>{"A", "dvojice 2", "A (3)"}));
    // The chosen row lies at y 1 in the file but is expected in cell row 1, so the import moves a
    // layout to the corner and doesn't keep the offset.
    EXPECT_EQ(tilesOf(form().model), (std::vector<Place>{{1, 1, 1}, {3, 1, 1}}));
}

TEST_F(Importing, KeepsAChangedLayoutUnlessTheUserAgrees) {
    ASSERT_NE(form().model.addTile(form().model.layer(2), 9, 9), nullptr);
    // Adding a tile straight to the model does not mark the layout as changed, so the flag is set
    // by hand.
    form().layoutChanged = true;
    testing::writeBytes(program() / "rada.layout", kRowLayout);
    answer = false;
    load(program() / "rada.layout");
    EXPECT_EQ(asked, (std::vector<std::string>{kUnsavedLoadQuestion}));
    EXPECT_EQ(tilesOf(form().model), (std::vector<Place>{{9, 9, 2}}));
}

TEST_F(Importing, AMalformedPeerFileIsAFailureThatChangesNothing) {
    ASSERT_NE(form().model.addTile(form().model.layer(1), 4, 4), nullptr);
    // The header gives a width of zero, which leaves no layout to read.
    testing::writeBytes(program() / "spatne.layout", "kmahjongg-layout-v1.1\nw0\nh2\nd1\n");
    form().otevrit.chooser = choosing(program() / "spatne.layout");
    try {
        form().nacist.click();
        // FAIL leaves the test at once, so the comparison at the end runs after the expected
        // exception, when the old tiles must still be there.
        FAIL() << "no failure raised";
    } catch (const formats::FormatError& error) {
        EXPECT_THAT(error.what(), HasSubstr("spatne.layout"));
    }
    EXPECT_EQ(tilesOf(form().model), (std::vector<Place>{{4, 4, 1}}));
}

TEST_F(Importing, AFileNamedMjoAndTheGeneratorJobReadOnlyMjo) {
    // The content is a valid KMahjongg layout, but the name ends in .mjo. The extension decides,
    // and the result is a caption where a malformed peer file raises an exception.
    testing::writeBytes(program() / "rada.mjo", kRowLayout);
    load(program() / "rada.mjo");
    EXPECT_EQ(form().caption, layoutfile::kUnreadableFile);

    testing::writeBytes(program() / "rada.layout", kRowLayout);
    // A second editor, started with the generator arguments. Here even the .layout extension must
    // not lead to the other formats.
    EditorFixture generator({"generator", (program() / "rada.layout").string()});
    generator.form->otevrit.fileName = (program() / "rada.layout").string();
    generator.form->nacist.click();
    EXPECT_EQ(generator.form->caption, layoutfile::kUnreadableFile);
    EXPECT_TRUE(tilesOf(generator.form->model).empty());
}

class Exporting : public Importing {
protected:
    Exporting() {
        for (const Place& place : kRowTiles) {
            // EXPECT is used because ASSERT returns from the function, which a constructor does
            // not allow.
            EXPECT_NE(form().model.addTile(form().model.layer(place.layer), place.x, place.y),
                      nullptr);
        }
    }
    // Sends the key to the form's handler, so the whole path from key through dialog to file is
    // tested.
    void pressCtrlE(const fs::path& chosen) {
        form().exportovat.chooser = choosing(chosen);
        form().onKeyDown({ui::Key::letterE, true, false});
    }
};

TEST_F(Exporting, CtrlEWritesTheFormatTheExtensionNames) {
    // The upper-case .MAH has to select the same format as .mah.
    for (const char* extension : {".layout", ".map", ".lay", ".mah", ".MAH"}) {
        const fs::path file = program() / (std::string("vystup") + extension);
        pressCtrlE(file);
        EXPECT_THAT(form().caption, HasSubstr("Exportovano do vystup")) << extension;
        EXPECT_EQ(sortedTilesOf(file), kRowTiles) << extension;
    }
    // Exporting a .layout file also writes a .desktop file with the same stem, which carries the
    // layout's name.
    EXPECT_TRUE(fs::exists(program() / "vystup.desktop"));
    EXPECT_TRUE(asked.empty());

    // The dialog starts with the format of the last export.
    EXPECT_EQ(form().exportovat.filterIndex, exportFilterIndexOf(formats::Format::mah));
}

// The chosen filter names the format and adds its extension; a typed extension that names
// another format wins, and the filter follows it for the next export.
TEST_F(Exporting, TheChosenFilterPicksTheFormatUnlessTheNameNamesOne) {
    struct Case {
        const char* typed;
        formats::Format filter;
        const char* written;
        formats::Format format;
    };
    // The extension .txt names no format, so the filter's own is appended and gives tecka.txt.mah.
    // With jiny.map the name wins over the Kyodai filter, and the file is written as a GNOME map.
    const Case cases[] = {
        {"bez", formats::Format::kyodai, "bez.lay", formats::Format::kyodai},
        {"bez", formats::Format::kmahjongg, "bez.layout", formats::Format::kmahjongg},
        {"tecka.txt", formats::Format::mah, "tecka.txt.mah", formats::Format::mah},
        {"jiny.map", formats::Format::kyodai, "jiny.map", formats::Format::gnomeMap},
    };
    for (const Case& test : cases) {
        form().exportovat.chooser = [&](ui::FileDialog& dialog) {
            dialog.fileName = (program() / test.typed).string();
            dialog.filterIndex = exportFilterIndexOf(test.filter);
            return true;
        };
        form().onKeyDown({ui::Key::letterE, true, false});
        const fs::path written = program() / test.written;
        EXPECT_EQ(sortedTilesOf(written), kRowTiles) << test.written;
        // The format is detected from the written file itself, so a right name on the wrong
        // content would not pass.
        EXPECT_EQ(formats::detectFormat(written, testing::readBytes(written)), test.format)
            << test.written;
        EXPECT_THAT(form().outcomeText(), HasSubstr("Exportovano do \"" + written.string()))
            << test.written;
        // In the last case the filter must move from Kyodai, where the chooser left it, to the
        // GNOME entry.
        EXPECT_EQ(form().exportovat.filterIndex, exportFilterIndexOf(test.format));
    }
    // Neither the bare typed name nor a doubled extension may appear beside the written files.
    EXPECT_FALSE(fs::exists(program() / "bez"));
    EXPECT_FALSE(fs::exists(program() / "jiny.map.lay"));
    // A filter that names no format (none is offered past the last) writes nothing, and says so.
    form().exportovat.chooser = [&](ui::FileDialog& dialog) {
        dialog.fileName = (program() / "zadny").string();
        dialog.filterIndex = 99;
        return true;
    };
    form().onKeyDown({ui::Key::letterE, true, false});
    EXPECT_EQ(form().caption, kExportExtensions);
    EXPECT_THAT(form().outcomeText(), HasSubstr("Nic nebylo exportovano"));
    EXPECT_FALSE(fs::exists(program() / "zadny"));
}

TEST_F(Exporting, AsksBeforeReplacingAFileAndRaisesWhatAFormatCannotHold) {
    testing::writeBytes(program() / "stary.lay", "puvodni");
    answer = false;
    pressCtrlE(program() / "stary.lay");
    EXPECT_EQ(asked, (std::vector<std::string>{replaceQuestion(program() / "stary.lay")}));
    // After a no the old bytes must still be in place, so the question has to come before the file
    // is opened for writing.
    EXPECT_EQ(testing::readBytes(program() / "stary.lay"), "puvodni");

    // With the row on layer 1 this makes six layers in use, more than the .lay format takes, and
    // the export is expected to throw.
    for (int layer = 2; layer <= 6; ++layer) {
        ASSERT_NE(form().model.addTile(form().model.layer(layer), 1, 1), nullptr);
    }
    form().exportovat.chooser = choosing(program() / "vysoky.lay");
    EXPECT_THROW(form().onKeyDown({ui::Key::letterE, true, false}), formats::FormatError);
    // The failed export must not leave a partial file behind.
    EXPECT_FALSE(fs::exists(program() / "vysoky.lay"));
}

// The layout's own name goes into what an export writes: the map's name after an import, kept
// through a save; else the name of the file last loaded or saved; else the export file's stem.
TEST_F(Exporting, StoresTheLayoutsOwnName) {
    testing::writeBytes(program() / "mapy.map", kTwoMaps);
    // Exports under the typed name and returns the name stored inside the file, which shows which
    // source the export took it from.
    const auto exportedName = [&](const std::string& typed) {
        pressCtrlE(program() / typed);
        return formats::readLayouts(program() / typed).front().name;
    };
    const auto saveAs = [&](const std::string& name) {
        form().zapsat.chooser = choosing(program() / name);
        form().ulozit.click();
        // An ASSERT inside a lambda leaves the lambda, not the test, so a failed save is reported
        // here and the steps after it still run.
        ASSERT_EQ(form().lastFile(), program() / name);
    };

    EXPECT_EQ(form().layoutName(), "");
    EXPECT_EQ(exportedName("bez-jmena.map"), "bez-jmena");
    saveAs("ulozena.mjo");
    EXPECT_EQ(exportedName("po-ulozeni.map"), "ulozena");
    // The copy has the same content under another name, so the expected name nactena can come from
    // the file name alone.
    fs::copy_file(program() / "ulozena.mjo", program() / "nactena.mjo");
    load(program() / "nactena.mjo");
    EXPECT_EQ(form().layoutName(), "nactena");
    EXPECT_EQ(exportedName("po-nacteni.map"), "nactena");

    form().chooseFromList = [](const std::string&, const std::vector<std::string>&) {
        return std::optional<std::size_t>(1);
    };
    load(program() / "mapy.map");
    EXPECT_EQ(form().layoutName(), "Rada");
    EXPECT_EQ(exportedName("po-importu.map"), "Rada");
    pressCtrlE(program() / "po-importu.layout");
    EXPECT_THAT(testing::readBytes(program() / "po-importu.desktop"), HasSubstr("\nName=Rada\n"));
    saveAs("rada.mjo");
    // The capital R tells the two sources apart: the map's name Rada must survive, not the stem of
    // the saved rada.mjo.
    EXPECT_EQ(exportedName("import-ulozen.map"), "Rada");

    form().onKeyDown({ui::Key::letterN, true, false});
    EXPECT_EQ(form().layoutName(), "");
    // Ctrl+N has to leave an empty layout, because adding to occupied places would be refused.
    for (const Place& place : kRowTiles) {
        ASSERT_NE(form().model.addTile(form().model.layer(place.layer), place.x, place.y), nullptr);
    }
    // With the name cleared, the stem of the export file is used again, as at the start of the
    // test.
    EXPECT_EQ(exportedName("nove.map"), "nove");
}

} // namespace
} // namespace tilvard::editor
