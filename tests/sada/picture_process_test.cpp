#include "sada/html_page.h"
#include "sada/png_file.h"
#include "sada_files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <set>
#include <thread>

namespace tilvard {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::Place;
using testing::ProgramCopy;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// Tiles in three layers.
const std::vector<Place> kPictured = {{2, 2, 1}, {4, 2, 1}, {2, 4, 1},  {4, 4, 1}, {3, 3, 2},
                                      {9, 5, 1}, {3, 3, 3}, {10, 3, 2}, {11, 8, 1}};

TEST(SadaPicture, DrawsFilledTilesWithBlackEdgesHigherLayersOverLowerAtAnyScale) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    // Two tiles side by side in layer 1, one over their seam in layer 2.
    writeBytes(dir / "obraz.mjo", testing::loadableFile({{2, 2, 1}, {4, 2, 1}, {3, 2, 2}}));
    const testing::ProcessResult run =
        sada.run({"obrazek", (dir / "obraz.mjo").string(), "-o", (dir / "png").string()});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const ui::Bitmap picture = sada::decodePng(readBytes(dir / "png" / "obraz.png"));
    // The layer-2 tile is shifted 2 pixels up: its block covers the top rows of the picture
    // past the margin, the layer-1 tiles start 4 pixels lower (2 up for 1, 2 down from 2).
    const int margin = 2;
    const int c = 13;
    // Four cells of the grid wide, plus the thin outline's extra pixel on each side.
    ASSERT_EQ(picture.width(), 2 * margin + 4 * c);
    // A row through the lower part of the layer-1 tiles, below the layer-2 tile: yellow fill,
    // a black edge where the two tiles meet (each has its own), yellow fill again.
    const int row = picture.height() - margin - 3;
    std::string runs;
    for (int x = margin; x < picture.width() - margin; ++x) {
        const ui::Colour colour = picture.pixel(x, row);
        const char kind = colour == ui::clYellow ? 'Y' : colour == ui::clBlack ? '.' : '?';
        if (runs.empty() || runs.back() != kind) {
            runs.push_back(kind);
        }
    }
    EXPECT_EQ(runs, ".Y.Y.");
    // A row through the layer-2 tile: its aqua fill lies over the yellow ones.
    std::set<ui::Colour> upper;
    for (int x = 0; x < picture.width(); ++x) {
        upper.insert(picture.pixel(x, margin + c / 2));
    }
    EXPECT_EQ(upper, (std::set<ui::Colour>{ui::clBlack, ui::clYellow, ui::clAqua}));
    EXPECT_EQ(picture.pixel(picture.width() / 2 + 1, margin + c), ui::clAqua);
    std::set<ui::Colour> colours(picture.pixels().begin(), picture.pixels().end());
    EXPECT_EQ(colours, (std::set<ui::Colour>{ui::clBlack, ui::clYellow, ui::clAqua}));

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

// Runs the words while the test holds the lock of the folder, for 1.6 seconds: the new outputs
// wait for it, so the run lasts longer than the second after which a bar appears, however fast
// the machine.
testing::ProcessResult runWhileFolderLocked(const std::vector<std::string>& words,
                                            const fs::path& folder) {
    fs::create_directories(folder);
    const int lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_EQ(::flock(lock, LOCK_EX), 0);
    testing::ProcessResult result;
    std::thread run([&] { result = testing::runProcess(words, {}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));
    ::close(lock);
    run.join();
    return result;
}

// On a terminal, prevod and obrazek show the progress bar kontrola has; into a pipe nothing.
TEST(SadaProgress, ConversionAndPicturesShowTheBarOnATerminalOnly) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    const std::vector<std::string> inputs{testing::exampleFile("ctverec.mjo").string(),
                                          testing::exampleFile("schody.mjo").string()};
    for (const std::string command : {"obrazek", "prevod"}) {
        for (const bool terminal : {true, false}) {
            const fs::path out = dir / (command + (terminal ? "-terminal" : "-pipe"));
            std::vector<std::string> words{sada.executable().string(), command, "-o", out.string()};
            if (command == "prevod") {
                words.insert(words.end(), {"--do", "mjo"});
            }
            words.insert(words.end(), inputs.begin(), inputs.end());
            const fs::path log = dir / (command + ".log");
            if (terminal) {
                // script(1) gives the run a terminal and keeps a copy of what it showed.
                std::string line;
                for (const std::string& word : words) {
                    line += (line.empty() ? "'" : " '") + word + "'";
                }
                words = {"/usr/bin/script", "-q", "-e", "-c", line, log.string()};
            }
            const testing::ProcessResult run = runWhileFolderLocked(words, out);
            EXPECT_EQ(run.exitCode, 0) << command << run.standardError;
            EXPECT_EQ(testing::sortedEntries(out).size(), 2u) << command;
            const std::string shown = terminal ? readBytes(log) : run.standardError;
            if (terminal) {
                EXPECT_THAT(shown, HasSubstr(command + " [")) << command;
                EXPECT_THAT(shown, HasSubstr("/2")) << command;
            } else {
                EXPECT_THAT(shown, ::testing::Not(HasSubstr(command + " ["))) << command;
            }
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

    // Corners of the whole position range at scale 3: a picture past 64 million pixels is
    // refused with its size and the way out, and the rest of the batch is drawn.
    writeBytes(
        dir / "siroke.mjo",
        testing::loadableFile({{-127, -127, 1}, {125, -127, 1}, {-127, 125, 7}, {125, 125, 7}}));
    const testing::ProcessResult wide =
        sada.run({"obrazek", "--meritko", "3", (dir / "siroke.mjo").string(),
                  (dir / "a.mjo").string(), "-o", (dir / "velke").string()});
    EXPECT_EQ(wide.exitCode, 1);
    EXPECT_THAT(wide.standardError, HasSubstr("siroke.png: obrazek by mel "));
    EXPECT_THAT(wide.standardError, HasSubstr("vice nez 64 milionu; zmensete --meritko"));
    EXPECT_EQ(testing::sortedEntries(dir / "velke"), (std::vector<std::string>{"a.png"}));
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
