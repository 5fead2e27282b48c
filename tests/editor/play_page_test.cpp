#include "editor/play_page.h"
#include "editor_fixture.h"
#include "layout/ranges.h"
#include "os/errors.h"
#include "random/random.h"
#include "support/game_page_reading.h"
#include "support/scoped_environment.h"
#include "support/turtle_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

// "Hrat" and F5: the layout's game page, dealt as a lokal save deals it, in a private
// temporary folder, opened on the desktop.
namespace tilvard::editor {
namespace {

namespace fs = std::filesystem;
using testing::EditorFixture;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::Place;
using ::testing::StartsWith;
using testing::TempDir;

std::function<bool(ui::FileDialog&)> choosing(const fs::path& name) {
    return [name](ui::FileDialog& dialog) {
        dialog.fileName = name.string();
        return true;
    };
}

using testing::dealOfPage;
using testing::fileList;

// An editor started with "lokal" whose pages go into a temporary folder of the test's own and
// whose desktop records what it is asked to open.
class Playing : public ::testing::Test {
protected:
    Playing() : editor({"editor", "lokal"}) {
        form().openWithDesktop = [this](const fs::path& file) {
            opened.push_back(file);
            return desktopOpens;
        };
        form().liveCheckEnabled = false;
    }
    TForm1& form() { return *editor.form; }
    void add(const std::vector<Place>& places) {
        for (const Place& place : places) {
            ASSERT_NE(form().model.addTile(form().model.layer(place.layer), place.x, place.y),
                      nullptr);
        }
    }
    void pressF5() { form().onKeyDown({ui::Key::f5, false, false}); }

    TempDir temporary;
    testing::ScopedEnvironment tmpdir{"TMPDIR", temporary.path().string()};
    EditorFixture editor;
    std::vector<fs::path> opened;
    bool desktopOpens = true;
};

// The page plays exactly the deal a lokal save of the same moment writes: the same tiles in
// the same clearing order with the same faces, drawn from the same generator state.
TEST_F(Playing, DealsTheLayoutAsALokalSaveWritesIt) {
    add(testing::turtlePlaces());
    random::seedRandomWith(777);
    pressF5();
    ASSERT_EQ(opened.size(), 1u) << form().outcomeText();
    EXPECT_FALSE(form().canUndo()) << "playing is no edit";
    const fs::path page = opened.front();
    EXPECT_EQ(page.filename(), "rozlozeni.html");
    EXPECT_EQ(page.parent_path(), form().pageFolder());
    EXPECT_EQ(page.parent_path().parent_path(), temporary.path());
    EXPECT_THAT(page.parent_path().filename().string(), StartsWith("tilvard-hra-"));
    struct stat info {};
    ASSERT_EQ(::stat(page.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "a folder only this user may enter";
    EXPECT_THAT(form().outcomeText(), HasSubstr("Hra otevrena v prohlizeci (144 kostek)"));
    EXPECT_THAT(form().outcomeText(), HasSubstr("\"" + page.string() + "\""));
    EXPECT_THAT(testing::readBytes(page), HasSubstr("<title>Nove rozlozeni</title>"));

    random::seedRandomWith(777);
    form().zapsat.chooser = choosing(editor.programDirectory / "zelva.mjo");
    form().ulozit.click();
    const std::string saved = testing::readBytes(editor.programDirectory / "zelva.mjo");
    ASSERT_THAT(saved, StartsWith("manual=0")) << form().caption;

    const nlohmann::json deal = dealOfPage(page);
    const std::vector<int> faces = fileList(saved, "o");
    const std::vector<int> layers = fileList(saved, "p");
    const std::vector<int> columns = fileList(saved, "x");
    const std::vector<int> rows = fileList(saved, "y");
    ASSERT_EQ(faces.size(), 144u);
    ASSERT_EQ(deal["kostky"].size(), 144u);
    for (std::size_t k = 0; k < faces.size(); ++k) {
        const std::vector<int> tile = deal["kostky"][k].get<std::vector<int>>();
        EXPECT_EQ(tile, (std::vector<int>{static_cast<int>(k) + 1, layers[k], columns[k], rows[k],
                                          faces[k]}))
            << "tile " << k + 1;
    }
    std::vector<int> inOrder(144);
    for (int k = 0; k < 144; ++k) {
        inOrder[static_cast<std::size_t>(k)] = k + 1;
    }
    EXPECT_EQ(deal["poradi"].get<std::vector<int>>(), inOrder);
    EXPECT_TRUE(deal["seminko"].is_null());
}

// A layout that cannot be dealt gets the reason in the outcome line, and no page, no folder
// and no request to open anything.
TEST_F(Playing, RefusesALayoutThatCannotBeDealtWithTheReason) {
    std::vector<Place> tooMany;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 19; ++column) {
            tooMany.push_back({1 + 2 * column, 1 + 2 * row, 1});
        }
    }
    ASSERT_EQ(tooMany.size(), 152u);
    struct Case {
        std::vector<Place> tiles;
        std::string reason;
    };
    const Case cases[] = {
        {{}, "Nepovoleny pocet kostek (0; povoleno 2 az 144)."},
        {{{3, 3, 1}}, "Nepovoleny pocet kostek (1; povoleno 2 az 144)."},
        {tooMany, "Nepovoleny pocet kostek (152; povoleno 2 az 144)."},
        {{{1, 1, 1}, {3, 1, 1}, {5, 1, 1}}, "rozlozeni nelze vycistit: Lichy pocet kostek (3)"},
        // One tile on another: an even count, but the lower one is never free beside the upper.
        {{{3, 3, 1}, {3, 3, 2}}, "rozlozeni nelze vycistit: Na zacatku je volna jen kostka"},
    };
    for (const Case& test : cases) {
        EditorFixture fresh({"editor", "lokal"});
        TForm1& form = *fresh.form;
        form.liveCheckEnabled = false;
        form.openWithDesktop = [this](const fs::path& file) {
            opened.push_back(file);
            return true;
        };
        for (const Place& place : test.tiles) {
            ASSERT_NE(form.model.addTile(form.model.layer(place.layer), place.x, place.y), nullptr);
        }
        form.hrat.click();
        EXPECT_THAT(form.outcomeText(), HasSubstr("Hra nebyla otevrena: " + test.reason))
            << test.tiles.size();
        EXPECT_TRUE(opened.empty()) << test.tiles.size();
        EXPECT_TRUE(form.pageFolder().empty()) << test.tiles.size();
    }
    for (const std::string& entry : testing::sortedEntries(temporary.path())) {
        EXPECT_THAT(entry, Not(StartsWith("tilvard-hra-")));
    }
}

// The page bears the layout's own name; a second play goes into the same folder, a folder that
// went meanwhile is made again; a desktop that cannot open it leaves the page and says where.
TEST_F(Playing, NamesThePageAfterTheLayoutAndSaysWhereItIsWhenNothingOpensIt) {
    add({{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {7, 1, 1}});
    form().zapsat.chooser = choosing(editor.programDirectory / "rada & <b>.mjo");
    form().ulozit.click();
    ASSERT_EQ(form().layoutName(), "rada & <b>");
    form().hrat.click();
    ASSERT_EQ(opened.size(), 1u) << form().outcomeText();
    EXPECT_FALSE(form().layoutChanged) << "the saved layout stays saved";
    EXPECT_EQ(opened[0].filename(), "rada____b_.html");
    EXPECT_THAT(testing::readBytes(opened[0]), HasSubstr("<title>rada &amp; &lt;b&gt;</title>"));
    EXPECT_THAT(testing::readBytes(opened[0]), HasSubstr(kEditorDealOrigin));

    const fs::path folder = form().pageFolder();
    pressF5();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], opened[0]);
    fs::remove_all(folder);
    pressF5();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_NE(opened[2].parent_path(), folder);
    EXPECT_TRUE(fs::is_regular_file(opened[2]));

    desktopOpens = false;
    pressF5();
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_TRUE(fs::is_regular_file(opened[3]));
    EXPECT_THAT(form().outcomeText(),
                HasSubstr("Stranka hry (4 kostek) je v \"" + opened[3].string() +
                          "\", prohlizec se ale otevrit nepodarilo"));
    // Without a window nothing can open it.
    form().openWithDesktop = nullptr;
    pressF5();
    EXPECT_THAT(form().outcomeText(), HasSubstr("prohlizec se ale otevrit nepodarilo"));
}

TEST_F(Playing, APageThatCannotBeWrittenIsAFailureNamingTheFolder) {
    add({{1, 1, 1}, {3, 1, 1}});
    const testing::ScopedEnvironment missing("TMPDIR", (temporary / "neni").string());
    EXPECT_THROW(pressF5(), os::IoError);
    EXPECT_TRUE(opened.empty());
    EXPECT_THAT(form().outcomeText(), HasSubstr("Hra nebyla otevrena: "));
    EXPECT_THAT(form().outcomeText(), HasSubstr((temporary / "neni").string()));
}

TEST_F(Playing, TheButtonAndF1NameTheKey) {
    EXPECT_EQ(form().hrat.caption, "Hrat");
    EXPECT_THAT(form().hrat.hint, HasSubstr("(F5)"));
    EXPECT_THAT(std::string(kHelpText), HasSubstr("F5 nebo tlacitko Hrat"));
}

} // namespace
} // namespace tilvard::editor
