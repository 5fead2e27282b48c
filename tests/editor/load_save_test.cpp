/*
 * Checks loading and saving through the form down to the bytes on disk, in manual, local and
 * generator mode. The fixtures give the form recognisable values, such as the caption "before" or
 * the dialog name "opened", and a test then looks at which of them a click has changed. This makes
 * the order of the steps visible, as a load or save that fails early leaves more of them alone
 * than one that fails late. Tiles go straight into the model, so the changed flag is set by hand
 * where a test relies on it.
 */
#include "editor_fixture.h"
#include "layout/ranges.h"
#include "layoutfile/captions.h"
#include "layoutfile/layout_reader.h"
#include "os/errors.h"
#include "random/random.h"
#include "support/faulty_system_calls.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <tuple>

namespace tilvard::editor {
namespace {

namespace fs = std::filesystem;
using testing::EditorFixture;
using testing::Place;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// The same position in p, x and y describes one tile, and v counts the tiles of layers 1 to 7. The
// third entries, p=1, x=5 and y=4, give the tile (5, 4) in layer 1; the two tiles of layer 2 stand
// before it.
const std::string kWorkedExample =
    "manual=1&v=2,2,0,0,0,0,0&i=1,2,1,2&p=2,2,1,1&x=5,7,5,7&y=4,4,4,4&l=1,2&e=2,2"
    "&k21=2,2,0,1&k22=0,1,0,0,0,2&k11=2,2,0,0,0,0,0,1&k12=0,1,0,0,0,0,0,0,0,2&ok=1&slozit=3";

// A dialog that chooses the given name, and one that fails the test when it is shown.
std::function<bool(ui::FileDialog&)> choosing(const fs::path& name) {
    return [name](ui::FileDialog& dialog) {
        dialog.fileName = name.string();
        return true;
    };
}
// False stands for a dialog closed without a choice; its file name stays as it was.
bool cancelling(ui::FileDialog&) {
    return false;
}
// ADD_FAILURE does not end the test, so the function still has to return, and does so as a
// cancelled dialog would.
bool neverShown(ui::FileDialog&) {
    ADD_FAILURE() << "a dialog was shown";
    return false;
}

// Appends the chains layer by layer, so the list is ordered by layer but keeps the chain's order
// within one. A comparison that must not depend on that inner order has to sort first.
std::vector<Place> tilesOf(const layout::Model& model) {
    std::vector<Place> places;
    for (const layout::TLayer& layer : layout::layers(model)) {
        const std::vector<Place> chain = testing::chainOf(layer);
        places.insert(places.end(), chain.begin(), chain.end());
    }
    return places;
}

// Adds to the model directly, without mouse events. A failed ASSERT ends only this helper, not the
// test that called it, so the test runs on with fewer tiles.
void addTiles(TForm1& form, const std::vector<Place>& places) {
    for (const Place& place : places) {
        ASSERT_NE(form.model.addTile(form.model.layer(place.layer), place.x, place.y), nullptr);
    }
}

// The starting state differs from what a successful load leaves in the tiles, the current layer,
// the hide toggle, the caption and the changed flag, so a load that wrongly stops halfway or
// wrongly goes on shows up in one of them.
class Loading : public ::testing::Test {
protected:
    // The editor holds a tile in layer 3, which is current and hidden, and "<<" is enabled.
    void SetUp() override {
        addTiles(form(), {{9, 9, 3}});
        editor.layer(3).hideToggle->flat = true;
        editor.layer(3).selectButton->click();
        form().ulozit.enabled = true;
        form().caption = "before";
        form().layoutChanged = true;
    }
    TForm1& form() { return *editor.form; }
    // Overwrites the same in.mjo on each call and points the dialog at it, so a loop can load one
    // variant after another.
    fs::path file(const std::string& bytes) {
        writeBytes(dir / "in.mjo", bytes);
        form().otevrit.chooser = choosing(dir / "in.mjo");
        return dir / "in.mjo";
    }
    // The state after a load that gave up before touching the layers. The save button is a
    // parameter because a number that cannot be converted may switch it although the tiles stay.
    void expectUntouched(bool saveEnabled) {
        EXPECT_EQ(tilesOf(form().model), (std::vector<Place>{{9, 9, 3}}));
        EXPECT_TRUE(form().layoutChanged);
        EXPECT_EQ(form().ulozit.enabled, saveEnabled);
        EXPECT_EQ(form().model.currentLayer, &editor.layer(3));
        EXPECT_TRUE(editor.layer(3).hideToggle->flat);
        EXPECT_FALSE(form().pridejKostku.enabled); // still add mode, as created
    }

    EditorFixture editor;
    TempDir dir;
};

TEST_F(Loading, RebuildsTheLayoutShowsEveryLayerAndSelectsLayerOne) {
    // Set so that the load has a mode to reset; it ends in add mode.
    form().uberKostku.click(); // remove mode
    const fs::path loaded = file(kWorkedExample);
    form().nacist.click();
    EXPECT_EQ(form().caption, layoutfile::kAllWell);
    // The file lists layer 2 first, while tilesOf goes from layer 1 upwards, so the pairs appear
    // swapped here.
    EXPECT_EQ(tilesOf(form().model),
              (std::vector<Place>{{5, 4, 1}, {7, 4, 1}, {5, 4, 2}, {7, 4, 2}}));
    EXPECT_EQ(form().model.totalTiles, 4);
    EXPECT_EQ(testing::invariantViolations(form().model), "");
    EXPECT_TRUE(form().ulozit.enabled);
    EXPECT_EQ(form().zapsat.fileName, loaded.string());
    EXPECT_EQ(form().model.currentLayer, form().model.firstLayer);
    EXPECT_TRUE(editor.layer(1).selectButton->flat);
    EXPECT_FALSE(editor.layer(1).selectButton->enabled);
    // Layer 3 was current and hidden before, so for it these checks prove a real change.
    for (int number = 2; number <= 7; ++number) {
        EXPECT_TRUE(editor.layer(number).selectButton->enabled) << number;
        EXPECT_FALSE(editor.layer(number).selectButton->flat) << number;
        EXPECT_FALSE(editor.layer(number).hideToggle->flat) << number;
    }
    EXPECT_FALSE(form().pridejKostku.enabled) << "add mode";
    EXPECT_EQ(form().casovani.interval, 127);
    EXPECT_FALSE(form().layoutChanged);
}

TEST_F(Loading, ACancelledDialogChangesNothing) {
    form().otevrit.chooser = cancelling;
    form().zapsat.fileName = "kept";
    form().nacist.click();
    expectUntouched(true);
    EXPECT_EQ(form().caption, "before");
    EXPECT_EQ(form().zapsat.fileName, "kept");
}

TEST_F(Loading, AFileWithoutTheHeaderChangesOnlyTheSaveName) {
    // The capital M alone spoils the header; the rows after it are well formed. The match is
    // therefore case-sensitive.
    const fs::path loaded = file("Manual=1&v=2,2,0,0,0,0,0&p=2,2,1,1&x=5,7,5,7&y=4,4,4,4");
    form().nacist.click();
    EXPECT_EQ(form().caption, layoutfile::kUnreadableFile);
    expectUntouched(true);
    EXPECT_EQ(form().zapsat.fileName, loaded.string());
}

TEST_F(Loading, AFileEndingBeforeTheRowsEmptiesTheLayout) {
    // There is no y row. Unlike a file refused for a bad value, this one costs the old layout: the
    // tiles go and the save button is disabled.
    file("manual=1&v=2,0,0,0,0,0,0&p=1,1&x=1,3");
    form().nacist.click();
    EXPECT_EQ(form().caption, layoutfile::kUnexpectedEnd);
    EXPECT_EQ(form().model.totalTiles, 0);
    EXPECT_EQ(tilesOf(form().model), std::vector<Place>{});
    EXPECT_FALSE(form().ulozit.enabled);
    // The hide toggle is released as after a successful load, although the current layer stays.
    EXPECT_FALSE(editor.layer(3).hideToggle->flat);
    EXPECT_EQ(form().model.currentLayer, &editor.layer(3)) << "the current layer stays";
    EXPECT_TRUE(form().layoutChanged) << "a failed load is no load";
}

TEST_F(Loading, ADamagedFileIsRefusedBeforeAnythingChanges) {
    for (const bool saveEnabled : {true, false}) {
        form().ulozit.enabled = saveEnabled;
        // The second tile claims layer 9, but there are only seven. The button is tried in both
        // states, since a refusal must neither enable nor disable it.
        file("manual=1&v=2,0,0,0,0,0,0&p=1,9&x=1,3&y=1,1");
        form().nacist.click();
        EXPECT_EQ(form().caption, layoutfile::kBadLayerNumber);
        expectUntouched(saveEnabled);
    }
}

TEST_F(Loading, AnUnconvertibleNumberLeavesTheLayersAndTellsWhetherTheRowsHadBegun) {
    struct Case {
        const char* bytes;
        bool saveEnabled;
    };
    // In the first file the x row already fails and the save button ends up disabled; in the
    // second x is fine and y fails, and it ends up enabled.
    const Case cases[] = {
        {"manual=1&v=1,0,0,0,0,0,0&p=1&x=z&y=1", false},
        {"manual=1&v=1,0,0,0,0,0,0&p=1&x=1&y=1x", true},
    };
    for (const Case& c : cases) {
        // Starts from the opposite of the expected state, so the check below cannot pass merely
        // because nothing happened.
        form().ulozit.enabled = !c.saveEnabled;
        file(c.bytes);
        EXPECT_THROW(form().nacist.click(), os::ConversionError) << c.bytes;
        expectUntouched(c.saveEnabled);
    }
}

TEST_F(Loading, AMissingFileRaisesAnInputOutputError) {
    form().otevrit.chooser = choosing(dir / "missing.mjo");
    form().zapsat.fileName = "kept";
    // The error leaves the click as an exception, and the save name stays, unlike after a file
    // that was read but lacked the header.
    EXPECT_THROW(form().nacist.click(), os::IoError);
    expectUntouched(true);
    EXPECT_EQ(form().zapsat.fileName, "kept");
}

TEST(LoadingInGeneratorMode, ReadsTheDialogsFileNameWithoutShowingIt) {
    EditorFixture editor({"generator", "unused"});
    TempDir dir;
    writeBytes(dir / "in.mjo", kWorkedExample);
    editor.form->otevrit.chooser = neverShown;
    // In this mode the name must be in the dialog before the click, as no chooser gets to supply
    // it.
    editor.form->otevrit.fileName = (dir / "in.mjo").string();
    editor.form->nacist.click();
    EXPECT_EQ(editor.form->caption, layoutfile::kAllWell);
    EXPECT_EQ(editor.form->model.totalTiles, 4);
}

// Takes the program's arguments through the constructor, because they set the mode and the editor
// is built as a member; derived fixtures pass other arguments. The fixed seed makes the random
// draws of a save repeatable.
class Saving : public ::testing::Test {
protected:
    explicit Saving(std::vector<std::string> arguments = {"editor"}) : editor(arguments) {
        random::seedRandomWith(11);
        form().otevrit.fileName = "opened";
        form().caption = "before";
    }
    TForm1& form() { return *editor.form; }
    fs::path program() const { return editor.programDirectory.path(); }
    // Two tiles side by side, and two more on them, not saved yet.
    void addSolvableLayout() {
        // Clearable in two moves: first the two tiles of layer 2, then the two of layer 1 beneath
        // them.
        addTiles(form(), {{1, 1, 1}, {3, 1, 1}, {1, 1, 2}, {3, 1, 2}});
        form().layoutChanged = true;
    }
    // Reads the file without an editor, so a save is judged independently of the form's loading.
    layoutfile::LayoutFileContents readBack(const fs::path& file) {
        return layoutfile::readLayoutFile(readBytes(file), file);
    }

    EditorFixture editor;
};

TEST_F(Saving, AManualSaveShowsTheStatisticsAndWritesNoFaces) {
    addSolvableLayout();
    // The name has no extension, so the save adds .mjo and puts the full name back into its
    // dialog.
    form().zapsat.chooser = choosing(program() / "layout");
    form().ulozit.click();
    EXPECT_EQ(form().zapsat.fileName, (program() / "layout.mjo").string());
    EXPECT_EQ(form().otevrit.fileName, "");
    EXPECT_EQ(form().caption.substr(0, 19), "Spravne vyresenych ") << form().caption;
    EXPECT_NE(form().caption.find("/250 ("), std::string::npos) << form().caption;
    const std::string written = readBytes(program() / "layout.mjo");
    EXPECT_EQ(written.substr(0, 25), "manual=1&v=2,2,0,0,0,0,0&");
    // A manual file carries no faces, so the o row must be missing altogether.
    EXPECT_EQ(written.find("&o="), std::string::npos);
    const layoutfile::LayoutFileContents back = readBack(program() / "layout.mjo");
    ASSERT_EQ(back.outcome, layoutfile::ReadOutcome::Loaded);
    EXPECT_EQ(back.tileCount, 4);
    EXPECT_FALSE(form().layoutChanged);
}

class SavingLocally : public Saving {
protected:
    // The mixed case shows that the argument is recognised whatever its capitals.
    SavingLocally() : Saving({"editor", "LoKaL"}) {}
};

TEST_F(SavingLocally, DealsTheFacesLikeTheGenerator) {
    addSolvableLayout();
    // An extension in capitals counts as present, so no second one is added.
    form().zapsat.chooser = choosing(program() / "LAYOUT.MJO");
    form().ulozit.click();
    EXPECT_EQ(form().caption, layoutfile::kAllWell);
    const std::string written = readBytes(program() / "LAYOUT.MJO");
    EXPECT_EQ(written.substr(0, 27), "manual=0&v=2,2,0,0,0,0,0&o=");
}

TEST_F(Saving, RefusesAFolderOtherThanTheProgramsOwn) {
    addSolvableLayout();
    fs::create_directory(program() / "sub");
    TempDir elsewhere;
    // A folder below the program directory is as foreign as one outside it. The extension is
    // appended, not exchanged: a.txt becomes a.txt.mjo.
    for (const fs::path& name : {program() / "sub" / "a.txt", elsewhere / "a.txt"}) {
        form().zapsat.chooser = choosing(name);
        form().ulozit.click();
        EXPECT_EQ(form().caption, layoutfile::kForeignFolder) << name;
        // The extension rule has run, and the refused folder is dropped, so that the next
        // dialog starts in the program directory again.
        EXPECT_EQ(form().zapsat.fileName, "a.txt.mjo");
        // Still set, so the refusal comes before the step that empties the open dialog's name.
        EXPECT_EQ(form().otevrit.fileName, "opened");
        EXPECT_FALSE(fs::exists(name.string() + ".mjo"));
        EXPECT_TRUE(form().layoutChanged);
    }
}

TEST_F(Saving, RefusesAReadOnlyFileAndLeavesIt) {
    addSolvableLayout();
    writeBytes(program() / "ro.mjo", "keep");
    ::chmod((program() / "ro.mjo").c_str(), 0444);
    form().zapsat.chooser = choosing(program() / "ro.mjo");
    form().ulozit.click();
    // The mode has to be looked at explicitly: on POSIX systems, replacing a file by renaming
    // needs write permission on the directory, not on the file.
    EXPECT_EQ(form().caption, layoutfile::kBadAttributes);
    EXPECT_EQ(readBytes(program() / "ro.mjo"), "keep");
    EXPECT_EQ(form().otevrit.fileName, "opened");
}

TEST_F(Saving, RefusesLayoutsThatCannotBeSavedAfterTheNameWasAccepted) {
    struct Case {
        std::vector<Place> tiles;
        std::string caption;
    };
    std::vector<Place> wideLayer;
    // Fills 8 rows of 16 tiles, two units apart so that none overlap: i = 17 gives (3, 3) and i =
    // 127 gives (31, 15).
    for (int i = 0; i < 128; ++i) {
        wideLayer.push_back({1 + 2 * (i % 16), 1 + 2 * (i / 16), 1});
    }
    // No tiles at all, an odd number that cannot be removed in pairs, and more tiles in one layer
    // than a save accepts. Note that the odd count is reported as unsolvable, not as a bad tile
    // count.
    const Case cases[] = {
        {{}, std::string(layoutfile::kBadTileCount)},
        {{{1, 1, 1}, {3, 1, 1}, {5, 1, 1}}, std::string(layoutfile::kNoSolution)},
        {wideLayer, layoutfile::tooManyTilesInLayer(1)},
    };
    for (const Case& c : cases) {
        form().model.clearAllLayers();
        addTiles(form(), c.tiles);
        // Set again for each case, as the previous save has emptied it.
        form().otevrit.fileName = "opened";
        form().zapsat.chooser = choosing(program() / "a.mjo");
        form().ulozit.click();
        EXPECT_EQ(form().caption, c.caption);
        // Empty although nothing was written: the name had been accepted before the layout was
        // refused.
        EXPECT_EQ(form().otevrit.fileName, "");
        EXPECT_FALSE(fs::exists(program() / "a.mjo"));
    }
}

TEST_F(Saving, ACancelledDialogChangesNothing) {
    addSolvableLayout();
    form().zapsat.chooser = cancelling;
    form().ulozit.click();
    EXPECT_EQ(form().caption, "before");
    EXPECT_EQ(form().otevrit.fileName, "opened");
    // Counts the directory's entries; zero means that no file, not even a partial one, was left.
    EXPECT_EQ(std::distance(fs::directory_iterator(program()), fs::directory_iterator()), 0);
}

TEST_F(Saving, AFailedWriteKeepsTheOldFileAndTheCaptionOfTheSave) {
    addSolvableLayout();
    writeBytes(program() / "a.mjo", "the old layout");
    form().zapsat.chooser = choosing(program() / "a.mjo");
    {
        // The faults last only for this block, so the file is read back below with working system
        // calls.
        tilvard::testing::FaultySystemCalls faults;
        faults.failWritesAfter = 20;
        EXPECT_THROW(form().ulozit.click(), os::IoError);
    }
    EXPECT_EQ(readBytes(program() / "a.mjo"), "the old layout");
    // The caption is set before the write, so it reports the search's statistics even though the
    // click threw. The changed flag is the one that tells that nothing was saved.
    EXPECT_EQ(form().caption.substr(0, 19), "Spravne vyresenych ");
    EXPECT_TRUE(form().layoutChanged);
}

TEST_F(Saving, WritesThroughASymbolicLink) {
    addSolvableLayout();
    TempDir elsewhere;
    writeBytes(elsewhere / "real.mjo", "old");
    // The link lies in the program directory and its target does not; the folder rule goes by the
    // chosen name.
    fs::create_symlink(elsewhere / "real.mjo", program() / "link.mjo");
    form().zapsat.chooser = choosing(program() / "link.mjo");
    form().ulozit.click();
    // The link must survive as a link, with the new layout in its target; replacing the link by a
    // plain file would leave "old" there.
    EXPECT_TRUE(fs::is_symlink(program() / "link.mjo"));
    EXPECT_EQ(readBack(elsewhere / "real.mjo").outcome, layoutfile::ReadOutcome::Loaded);
}

class SavingInGeneratorMode : public Saving {
protected:
    SavingInGeneratorMode() : Saving({"generator", "x"}) {}
};

TEST_F(SavingInGeneratorMode, WritesTheDialogsFileAnywhereWithoutAsking) {
    addSolvableLayout();
    TempDir elsewhere;
    form().zapsat.chooser = neverShown;
    // Two manual-mode rules do not apply here: the foreign folder is accepted and a.txt gets no
    // .mjo added.
    form().zapsat.fileName = (elsewhere / "a.txt").string();
    form().ulozit.click();
    EXPECT_EQ(form().caption, layoutfile::kAllWell);
    EXPECT_EQ(form().otevrit.fileName, "opened");
    EXPECT_EQ(readBytes(elsewhere / "a.txt").substr(0, 8), "manual=0");
}

TEST_F(Saving, ALoadedAndSavedLayoutLoadsBackTheSame) {
    // Includes negative and zero coordinates, tiles shifted by one unit against those below, and
    // four layers, so a lost sign or offset would show.
    const std::vector<Place> tiles = {{1, 1, 1}, {3, 2, 1},  {-4, 1, 1}, {-2, 1, 1},
                                      {2, 1, 2}, {-3, 1, 2}, {2, 2, 3},  {2, 0, 4}};
    addTiles(form(), tiles);
    form().zapsat.chooser = choosing(program() / "a.mjo");
    form().ulozit.click();
    ASSERT_TRUE(fs::exists(program() / "a.mjo")) << form().caption;
    // A second editor starts without the tiles, so what it holds afterwards came from the file.
    EditorFixture other;
    other.form->otevrit.chooser = choosing(program() / "a.mjo");
    other.form->nacist.click();
    EXPECT_EQ(other.form->caption, layoutfile::kAllWell);
    std::vector<Place> before = tilesOf(form().model);
    std::vector<Place> after = tilesOf(other.form->model);
    // Layer, x and y together are unique per tile, so sorting by them gives one definite order and
    // the chains' order no longer matters.
    const auto byPosition = [](const Place& a, const Place& b) {
        return std::tie(a.layer, a.x, a.y) < std::tie(b.layer, b.x, b.y);
    };
    std::sort(before.begin(), before.end(), byPosition);
    std::sort(after.begin(), after.end(), byPosition);
    EXPECT_EQ(after, before);
}

} // namespace
} // namespace tilvard::editor
