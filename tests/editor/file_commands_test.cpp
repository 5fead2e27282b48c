#include "editor/recent_files.h"
#include "editor_fixture.h"
#include "layoutfile/captions.h"
#include "mouse_script.h"
#include "support/layout_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace tilvard::editor {
namespace {

namespace fs = std::filesystem;
using testing::EditorFixture;
using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(RecentFiles, KeepsTheLastEightNewestFirstWithoutRepeats) {
    struct Case {
        std::vector<std::string> list;
        std::string file;
        std::vector<std::string> result;
    };
    const Case cases[] = {
        {{}, "a", {"a"}},
        {{"a", "b"}, "b", {"b", "a"}},
        {{"a", "b", "c", "d", "e", "f", "g", "h"}, "i", {"i", "a", "b", "c", "d", "e", "f", "g"}},
        {{"a", "", "a", "b"}, "c", {"c", "a", "b"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(withRecentFile(test.list, test.file), test.result) << test.file;
    }
    EXPECT_EQ(withoutFile({"a", "b", "a"}, "a"), (std::vector<std::string>{"b"}));
}

// An editor whose user configuration is a map and whose dialogs choose what the test says.
class Files : public ::testing::Test {
protected:
    Files() {
        form().readStringList = [this](const std::string& key) { return stored[key]; };
        form().writeStringList = [this](const std::string& key,
                                        const std::vector<std::string>& list) {
            stored[key] = list;
        };
        form().askYesNo = [this](const std::string& question) {
            asked.push_back(question);
            return answer;
        };
        form().chooseFromList = [this](const std::string&, const std::vector<std::string>& items) {
            offered = items;
            return pick;
        };
        form().showInformation = [this](const std::string&, const std::string& text) {
            informed.push_back(text);
        };
    }
    TForm1& form() { return *editor.form; }
    fs::path program() const { return editor.programDirectory.path(); }
    void addPair() {
        testing::MouseScript script(form());
        script.run({testing::toCell(3, 3), testing::click(), testing::doubleClickTimeout(),
                    testing::toCell(7, 3), testing::click(), testing::doubleClickTimeout()});
    }
    void saveAs(const fs::path& file) {
        form().zapsat.chooser = [file](ui::FileDialog& dialog) {
            dialog.fileName = file.string();
            return true;
        };
        form().onKeyDown({ui::Key::letterS, true, false});
    }
    void load(const fs::path& file) {
        form().otevrit.chooser = [this, file](ui::FileDialog& dialog) {
            openedIn = dialog.initialDirectory;
            dialog.fileName = file.string();
            return true;
        };
        form().onKeyDown({ui::Key::letterO, true, false});
    }

    EditorFixture editor;
    std::map<std::string, std::vector<std::string>> stored;
    std::vector<std::string> asked;
    std::vector<std::string> offered;
    std::vector<std::string> informed;
    std::string openedIn;
    bool answer = true;
    std::optional<std::size_t> pick = 0;
};

// The outcome line names the file, marks unsaved changes and tells in a sentence what the last
// save did: where it went and whether it carries a deal.
TEST_F(Files, TheOutcomeLineTellsWhatWasSavedWhere) {
    EXPECT_EQ(form().outcomeText(), "bez souboru, bez zmen");
    addPair();
    EXPECT_EQ(form().outcomeText(), "lze vyresit 100.0 % | bez souboru, neulozene zmeny");
    saveAs(program() / "dva.mjo");
    EXPECT_THAT(form().caption, StartsWith("Spravne vyresenych"));
    EXPECT_THAT(form().outcomeText(),
                StartsWith("lze vyresit 100.0 % | dva.mjo, bez zmen | Rucne ulozeno do \"" +
                           (program() / "dva.mjo").string() + "\", bez rozdani licu kostek"));
    EXPECT_THAT(form().outcomeText(), HasSubstr("nahodny hrac: Spravne vyresenych"));

    // Outside the program's folder nothing is saved, and the line says why.
    const testing::TempDir elsewhere;
    saveAs(elsewhere.path() / "jinde.mjo");
    EXPECT_EQ(form().caption, layoutfile::kForeignFolder);
    EXPECT_THAT(form().lastOutcome(), StartsWith("Nic nebylo ulozeno: soubor \""));
    EXPECT_THAT(form().lastOutcome(), HasSubstr("nelezi primo ve slozce programu"));

    // A lokal save deals faces and says which deal.
    EditorFixture lokal({"editor", "lokal"});
    testing::MouseScript script(*lokal.form);
    script.run({testing::toCell(3, 3), testing::click(), testing::doubleClickTimeout(),
                testing::toCell(7, 3), testing::click()});
    lokal.form->zapsat.chooser = [&](ui::FileDialog& dialog) {
        dialog.fileName = (lokal.programDirectory.path() / "hra.mjo").string();
        return true;
    };
    lokal.form->onKeyDown({ui::Key::letterS, true, false});
    EXPECT_EQ(lokal.form->caption, layoutfile::kAllWell);
    EXPECT_THAT(lokal.form->lastOutcome(),
                StartsWith("Ulozeno pro hru (lokal) do \"" +
                           (lokal.programDirectory.path() / "hra.mjo").string() +
                           "\" s novym rozdanim licu kostek, prvni dvojice "));
}

// Undoing a load takes back the title's caption of the load, and the line says what the
// layout is now.
TEST_F(Files, UndoingALoadLeavesNoCaptionOfIt) {
    addPair();
    saveAs(program() / "dva.mjo");
    ASSERT_THAT(form().caption, HasSubstr("Ulozeno."));
    testing::MouseScript script(form());
    script.run({testing::toCell(11, 3), testing::click()});
    load(program() / "dva.mjo");
    ASSERT_EQ(asked.size(), 1u); // the third tile is not saved
    ASSERT_EQ(form().caption, layoutfile::kAllWell);
    EXPECT_THAT(form().lastOutcome(), HasSubstr("Nacteno z \"" + (program() / "dva.mjo").string()));
    ASSERT_TRUE(form().undo());
    EXPECT_EQ(form().caption, kCreditLine);
    EXPECT_THAT(form().lastOutcome(), StartsWith("Vraceno zpet: 3 kostky, jinak nez"));
}

// New asks before discarding changes, empties the layout as one step of undo and forgets the
// file.
TEST_F(Files, NewAsksBeforeDiscardingChangesAndCanBeUndone) {
    addPair();
    answer = false;
    form().onKeyDown({ui::Key::letterN, true, false});
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(form().model.totalTiles, 2);
    answer = true;
    form().onKeyDown({ui::Key::letterN, true, false});
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(form().model.totalTiles, 0);
    EXPECT_FALSE(form().layoutChanged);
    EXPECT_FALSE(form().ulozit.enabled);
    EXPECT_EQ(form().outcomeText(), "bez souboru, bez zmen | Nove prazdne rozlozeni.");
    ASSERT_TRUE(form().undo());
    EXPECT_EQ(form().model.totalTiles, 2);
    EXPECT_TRUE(form().layoutChanged);
    // Unchanged, New asks nothing.
    saveAs(program() / "dva.mjo");
    form().onKeyDown({ui::Key::letterN, true, false});
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(form().model.totalTiles, 0);
}

// Files opened or saved go to the front of the list the configuration keeps; Ctrl+R loads one,
// a file that has gone is taken off with a message, and the load dialog starts in the folder
// of the newest.
TEST_F(Files, RecentFilesLoadAndDropStaleEntries) {
    addPair();
    saveAs(program() / "dva.mjo");
    saveAs(program() / "tri.mjo");
    const std::string dva = (program() / "dva.mjo").string();
    const std::string tri = (program() / "tri.mjo").string();
    EXPECT_EQ(stored[kRecentFilesKey], (std::vector<std::string>{tri, dva}));

    form().onKeyDown({ui::Key::letterN, true, false});
    pick = 1;
    form().onKeyDown({ui::Key::letterR, true, false});
    EXPECT_EQ(offered, (std::vector<std::string>{tri, dva}));
    EXPECT_EQ(form().model.totalTiles, 2);
    EXPECT_EQ(form().lastFile(), fs::path(dva));
    EXPECT_EQ(stored[kRecentFilesKey], (std::vector<std::string>{dva, tri}));

    fs::remove(program() / "tri.mjo");
    form().onKeyDown({ui::Key::letterR, true, false});
    EXPECT_EQ(stored[kRecentFilesKey], (std::vector<std::string>{dva}));
    ASSERT_EQ(informed.size(), 1u);
    EXPECT_THAT(informed.front(), HasSubstr("uz neexistuje"));
    EXPECT_EQ(form().lastFile(), fs::path(dva));

    // A new editor's load dialog starts where the newest file is.
    EditorFixture next;
    const auto kept = stored;
    next.form->readStringList = [kept](const std::string& key) {
        const auto found = kept.find(key);
        return found == kept.end() ? std::vector<std::string>{} : found->second;
    };
    std::string startedIn;
    next.form->otevrit.chooser = [&](ui::FileDialog& dialog) {
        startedIn = dialog.initialDirectory;
        return false;
    };
    next.form->onKeyDown({ui::Key::letterO, true, false});
    EXPECT_EQ(startedIn, program().string());
}

} // namespace
} // namespace tilvard::editor
