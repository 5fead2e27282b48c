#include "../editor/editor_fixture.h"
#include "sada/html_page.h"
#include "sada/png_file.h"
#include "sada_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace tilvard {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::Place;
using testing::ProgramCopy;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// Tiles in three layers, every outline on the editor's board.
const std::vector<Place> kPictured = {{2, 2, 1}, {4, 2, 1}, {2, 4, 1},  {4, 4, 1}, {3, 3, 2},
                                      {9, 5, 1}, {3, 3, 3}, {10, 3, 2}, {11, 8, 1}};

// The board as the editor draws it with every layer visible and no cursor frame.
ui::Bitmap editorBoard(const std::vector<Place>& places) {
    testing::EditorFixture editor;
    for (const Place& place : places) {
        EXPECT_NE(editor.form->model.addTile(&editor.layer(place.layer), place.x, place.y),
                  nullptr);
    }
    // An empty layer is current, so every tile is drawn in the look of the other layers.
    editor.layer(7).selectButton->click();
    return editor.form->plocha.picture();
}

bool isBlack(const ui::Bitmap& bitmap, int x, int y) {
    return bitmap.pixel(x, y) == ui::clBlack;
}

// Whether the picture is the board's drawing: placed somewhere on the board it matches it
// pixel for pixel, and the board has nothing drawn outside it.
bool showsTheBoard(const ui::Bitmap& picture, const ui::Bitmap& board) {
    for (int top = 0; top + picture.height() <= board.height(); ++top) {
        for (int left = 0; left + picture.width() <= board.width(); ++left) {
            bool same = true;
            for (int y = 0; y < picture.height() && same; ++y) {
                for (int x = 0; x < picture.width() && same; ++x) {
                    same = picture.pixel(x, y) == board.pixel(left + x, top + y);
                }
            }
            if (!same) {
                continue;
            }
            for (int y = 0; y < board.height(); ++y) {
                for (int x = 0; x < board.width(); ++x) {
                    const bool inside = x >= left && x < left + picture.width() && y >= top &&
                                        y < top + picture.height();
                    if (!inside && !isBlack(board, x, y)) {
                        return false;
                    }
                }
            }
            return true;
        }
    }
    return false;
}

TEST(SadaPicture, DrawsTheLayoutAsTheEditorDrawsItsBoardAtAnyScale) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    writeBytes(dir / "obraz.mjo", testing::loadableFile(kPictured));
    const testing::ProcessResult run =
        sada.run({"obrazek", (dir / "obraz.mjo").string(), "-o", (dir / "png").string()});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const ui::Bitmap picture = sada::decodePng(readBytes(dir / "png" / "obraz.png"));
    EXPECT_TRUE(showsTheBoard(picture, editorBoard(kPictured)));
    std::set<ui::Colour> colours(picture.pixels().begin(), picture.pixels().end());
    EXPECT_EQ(colours, (std::set<ui::Colour>{ui::clBlack, ui::clYellow, ui::clAqua, ui::clBlue}));

    ASSERT_EQ(sada.run({"obrazek", "--meritko", "3", (dir / "obraz.mjo").string(), "-o",
                        (dir / "png3").string()})
                  .exitCode,
              0);
    const ui::Bitmap scaled = sada::decodePng(readBytes(dir / "png3" / "obraz.png"));
    ASSERT_EQ(scaled.width(), 3 * picture.width());
    ASSERT_EQ(scaled.height(), 3 * picture.height());
    for (int y = 0; y < scaled.height(); ++y) {
        for (int x = 0; x < scaled.width(); ++x) {
            ASSERT_EQ(scaled.pixel(x, y), picture.pixel(x / 3, y / 3)) << x << "," << y;
        }
    }
}

TEST(SadaPicture, PicturesTheGoodFilesOfABatchAndKeepsExistingPictures) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    writeBytes(dir / "a.mjo", testing::loadableFile(testing::clearableTiles()));
    writeBytes(dir / "b.mjo", testing::kNotALayout);
    writeBytes(dir / "c.mjo", testing::loadableFile(testing::oddTiles()));
    fs::create_directories(dir / "png");
    writeBytes(dir / "png" / "c.png", "puvodni");
    const testing::ProcessResult run =
        sada.run({"obrazek", (dir / "a.mjo").string(), (dir / "b.mjo").string(),
                  (dir / "c.mjo").string(), "-o", (dir / "png").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(testing::sortedEntries(dir / "png"), (std::vector<std::string>{"a.png", "c.png"}));
    EXPECT_EQ(readBytes(dir / "png" / "c.png"), "puvodni");
    EXPECT_THAT(run.standardError, HasSubstr((dir / "b.mjo").string()));
    EXPECT_THAT(run.standardError, HasSubstr("c.png: soubor uz existuje, ponechan"));
    EXPECT_THAT(run.standardOutput, ::testing::Not(HasSubstr("ponechan (")));
    EXPECT_NO_THROW(sada::decodePng(readBytes(dir / "png" / "a.png")));
}

TEST(SadaHtmlPage, NamesEveryInputFileAndLinksEveryPicture) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    const std::vector<std::pair<std::string, std::string>> inputs = {
        {"dobre.mjo", testing::loadableFile(testing::clearableTiles())},
        {"a&b <c> \"d\".mjo", testing::loadableFile(kPictured)},
        {"liche.mjo", testing::loadableFile(testing::oddTiles())},
        {"spatne.mjo", testing::kNotALayout},
    };
    std::vector<std::string> arguments{"kontrola", "--html", (dir / "html").string()};
    for (const auto& [name, bytes] : inputs) {
        writeBytes(dir / name, bytes);
        arguments.push_back((dir / name).string());
    }
    const testing::ProcessResult run = sada.run(arguments);
    EXPECT_EQ(run.exitCode, 1) << run.standardError;
    const std::string page = readBytes(dir / "html" / sada::kHtmlPageName);
    for (const auto& [name, bytes] : inputs) {
        EXPECT_THAT(page, HasSubstr(sada::escapeHtml((dir / name).string())));
    }
    EXPECT_THAT(page, HasSubstr("a&amp;b &lt;c&gt; &quot;d&quot;.mjo"));
    EXPECT_THAT(page, ::testing::Not(HasSubstr("<c>")));
    EXPECT_THAT(page, HasSubstr("Necitelny soubor"));
    EXPECT_THAT(page, HasSubstr("Lichy pocet kostek (3)"));

    const std::string image = "<img src=\"";
    std::set<std::string> linked;
    for (std::size_t at = page.find(image); at != std::string::npos;
         at = page.find(image, at + 1)) {
        const std::size_t start = at + image.size();
        linked.insert(page.substr(start, page.find('"', start) - start));
    }
    EXPECT_EQ(linked.size(), 3u);
    for (const std::string& link : linked) {
        EXPECT_NO_THROW(sada::decodePng(readBytes(dir / "html" / link))) << link;
    }
}

} // namespace
} // namespace tilvard
