#include "sada/html_page.h"
#include "sada_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// kontrola --html through the built tool: every layout that can be cleared gets its game page
// beside the report, the page `hra` writes with the same seed, and its picture links to it.
namespace tilvard {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramCopy;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// The inputs: a manual layout that clears, one that is stuck, a generated .mjo (its own deal),
// the same file with a face out of range, and a layout whose name is the report's.
struct GameReportFiles {
    explicit GameReportFiles(const ProgramCopy& sada) {
        writeBytes(manual, testing::loadableFile(testing::clearableTiles()));
        writeBytes(stuck, testing::loadableFile(testing::stuckTiles()));
        const testing::ProcessResult dealt =
            sada.run({"rozdej", "--seed", "5", testing::exampleFile("schody.mjo").string(), "-o",
                      generated.string()});
        EXPECT_EQ(dealt.exitCode, 0) << dealt.standardError;
        std::string faces = readBytes(generated);
        const std::size_t list = faces.find("&o=");
        EXPECT_NE(list, std::string::npos);
        faces.replace(list + 3, faces.find(',', list) - list - 3, "99");
        writeBytes(damaged, faces);
        writeBytes(clash, testing::loadableFile(testing::clearableTiles()));
    }
    std::vector<std::string> arguments(const std::string& report) const {
        return {"kontrola",       "--seed",        "812",          "--html",
                report,           manual.string(), stuck.string(), generated.string(),
                damaged.string(), clash.string()};
    }
    TempDir dir;
    fs::path manual = dir / "prvni.mjo";
    fs::path stuck = dir / "druhe.mjo";
    fs::path generated = dir / "hrana.mjo";
    fs::path damaged = dir / "poskozena.mjo";
    fs::path clash = dir / "Kontrola.mjo";
    fs::path report = dir / "zprava";
};

TEST(SadaReportGames, LinksEveryClearableLayoutsPictureToItsPageAsHraWritesIt) {
    const ProgramCopy sada = testing::sadaCopy();
    const GameReportFiles files(sada);
    const testing::ProcessResult run = sada.run(files.arguments(files.report.string()));
    EXPECT_EQ(run.exitCode, 3) << run.standardError;
    EXPECT_EQ(testing::sortedEntries(files.report),
              (std::vector<std::string>{"Kontrola-2.html", "Kontrola-2.png", "druhe.png",
                                        "hrana.html", "hrana.png", "kontrola.html", "poskozena.png",
                                        "prvni.html", "prvni.png"}));
    const std::string page = readBytes(files.report / sada::kHtmlPageName);
    for (const char* linked : {"prvni", "hrana", "Kontrola-2"}) {
        const std::string name = linked;
        EXPECT_THAT(page, HasSubstr("<a href=\"" + name + ".html\"><img src=\"" + name + ".png\""))
            << name;
    }
    EXPECT_THAT(page, HasSubstr("<a href=\"druhe.png\"><img src=\"druhe.png\""));
    EXPECT_THAT(page, HasSubstr("<a href=\"poskozena.png\"><img src=\"poskozena.png\""));
    EXPECT_THAT(page, HasSubstr("Lze vycistit: ano, <a href=\"prvni.html\">hrat</a>"));
    EXPECT_THAT(page, HasSubstr("Lze vycistit: ano, <span class=\"chyba\">bez hry: "));

    // Each page is the one hra writes with the same seed: the same deal, the seed shown; a
    // generated file's page plays the file's own deal.
    const fs::path games = files.dir / "hry";
    const testing::ProcessResult hra =
        sada.run({"hra", "--seed", "812", files.manual.string(), files.generated.string(),
                  files.clash.string(), "-o", games.string()});
    ASSERT_EQ(hra.exitCode, 0) << hra.standardError;
    EXPECT_EQ(readBytes(files.report / "prvni.html"), readBytes(games / "prvni.html"));
    EXPECT_EQ(readBytes(files.report / "hrana.html"), readBytes(games / "hrana.html"));
    EXPECT_EQ(readBytes(files.report / "Kontrola-2.html"), readBytes(games / "Kontrola.html"));
    EXPECT_THAT(readBytes(games / "prvni.html"), HasSubstr("--seed 812"));
    EXPECT_THAT(readBytes(games / "hrana.html"), HasSubstr("Rozdani ze souboru."));
}

// A report with its pages is replaced as a whole with --prepsat; a folder that holds an HTML
// file no game page is never replaced.
TEST(SadaReportGames, AReportWithItsPagesIsReplacedButNoFolderWithOtherPages) {
    const ProgramCopy sada = testing::sadaCopy();
    const GameReportFiles files(sada);
    const std::string report = files.report.string();
    ASSERT_EQ(sada.run(files.arguments(report)).exitCode, 3);
    const testing::ProcessResult replaced =
        sada.run({"kontrola", "--prepsat", "--html", report, files.stuck.string()});
    EXPECT_EQ(replaced.exitCode, 3) << replaced.standardError;
    EXPECT_EQ(testing::sortedEntries(files.report),
              (std::vector<std::string>{"druhe.png", "kontrola.html"}));

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"cizi.html", "<!DOCTYPE html>\n<html><body>moje stranka</body></html>\n"},
        // The first line of a game page is not enough.
        {"skoro.html", "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">\n"},
    };
    for (const Case& test : cases) {
        const TempDir other;
        writeBytes(other / test.name, test.bytes);
        fs::copy_file(files.report / sada::kHtmlPageName, other / sada::kHtmlPageName);
        const testing::ProcessResult run = sada.run(
            {"kontrola", "--prepsat", "--html", other.path().string(), files.manual.string()});
        EXPECT_EQ(run.exitCode, 1) << test.name;
        EXPECT_THAT(run.standardError, HasSubstr("nelze prepsat")) << test.name;
        EXPECT_EQ(readBytes(other / test.name), test.bytes);
        EXPECT_THAT(readBytes(other / sada::kHtmlPageName), Not(HasSubstr("prvni")));
    }
}

} // namespace
} // namespace tilvard
