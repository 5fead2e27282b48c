#include "editor/editor_fixture.h"
#include "editor/tile_clipboard.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <filesystem>

// Copy and paste of tiles through the system clipboard, between two editor windows, with the
// keys and the mouse of the window system.
namespace tilvard::testing {
namespace {

using editor::TileAt;
using editor::TileList;

const TileList kRow = {{1, 3, 3}, {1, 5, 3}, {1, 7, 3}, {2, 4, 3}};

// An editor in its window, holding the tiles.
struct EditorWindow {
    explicit EditorWindow(const TileList& tiles) : shown(*editor.form) {
        editor::buildTiles(form().model, tiles);
        form().model.currentLayer->selectButton->click();
    }
    editor::TForm1& form() { return *editor.form; }
    QPoint cellPoint(int x, int y) {
        const int cell = form().cellSize;
        return {(x - 1) * cell + form().layerShift + cell / 2, (y - 1) * cell + cell / 2};
    }
    // Shift and drag from one cell to another: a selection of the current layer.
    void selectRectangle(QPoint from, QPoint to) {
        shown.move(form().plocha, from);
        shown.press(form().plocha, from, Qt::LeftButton, Qt::ShiftModifier);
        shown.move(form().plocha, to);
        shown.release(form().plocha, to);
    }
    void pasteAt(int x, int y) {
        shown.move(form().plocha, cellPoint(x, y));
        shown.key(Qt::Key_V, Qt::ControlModifier);
        shown.move(form().plocha, cellPoint(x + 1, y));
        shown.move(form().plocha, cellPoint(x, y));
        shown.click(form().plocha, cellPoint(x, y));
    }

    EditorFixture editor;
    ShownWindow shown;
};

TEST(EditorClipboard, ASelectionCopiedInOneWindowPastesIntoAnother) {
    EditorWindow from(kRow);
    EditorWindow to({{1, 20, 1}});
    from.selectRectangle(from.cellPoint(1, 1), from.cellPoint(6, 4));
    ASSERT_EQ(from.form().selection(), (TileList{{1, 3, 3}, {1, 5, 3}}));
    from.shown.key(Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(editor::kTilesMimeType));
    EXPECT_EQ(data->text().toStdString(), "tilvard-kostky 1\n1 0 0\n1 2 0\n");

    to.pasteAt(2, 8);
    EXPECT_EQ(editor::tilesOf(to.form().model), (TileList{{1, 20, 1}, {1, 2, 8}, {1, 4, 8}}));
    EXPECT_NE(to.form().outcomeText().find("Vlozeno: 2 kostky"), std::string::npos)
        << to.form().outcomeText();
    // Cut in the second window, pasted back into the first: Ctrl+X takes the tiles away.
    to.shown.key(Qt::Key_A, Qt::ControlModifier);
    to.shown.key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(to.form().model.totalTiles, 0);
    from.pasteAt(3, 10);
    EXPECT_EQ(from.form().model.totalTiles, 4 + 3);
}

// The other side of the test below, run as a process of its own: copies the row and keeps its
// window's event loop running, as the clipboard's owner must, until the file that
// TILVARD_CLIPBOARD_HOLDER names exists. It then ends as a test does, so its temporary
// folders go with it (a killed process would leave them behind).
TEST(EditorClipboard, HoldsACopyForAnotherProcess) {
    const QString done = qEnvironmentVariable("TILVARD_CLIPBOARD_HOLDER");
    if (done.isEmpty()) {
        GTEST_SKIP() << "runs only as the copying process of the test below";
    }
    EditorWindow from(kRow);
    from.shown.key(Qt::Key_A, Qt::ControlModifier);
    from.shown.key(Qt::Key_C, Qt::ControlModifier);
    std::puts("zkopirovano");
    std::fflush(stdout);
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && !QFileInfo::exists(done)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

TEST(EditorClipboard, PastesWhatAnotherProcessCopied) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "the clipboard is shared between processes on an X server only";
    }
    const TempDir handshake;
    const std::filesystem::path done = handshake / "vlozeno";
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TILVARD_CLIPBOARD_HOLDER", QString::fromStdString(done.string()));
    holder.setProcessEnvironment(environment);
    holder.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=EditorClipboard.HoldsACopyForAnotherProcess"});
    ASSERT_TRUE(holder.waitForStarted(10000));
    QByteArray said;
    while (!said.contains("zkopirovano") && holder.waitForReadyRead(20000)) {
        said += holder.readAllStandardOutput();
    }
    ASSERT_TRUE(said.contains("zkopirovano")) << said.toStdString();

    EditorWindow to({});
    to.pasteAt(2, 8);
    EXPECT_EQ(editor::tilesOf(to.form().model),
              (TileList{{1, 2, 8}, {1, 4, 8}, {1, 6, 8}, {2, 3, 8}}))
        << to.form().statusText();
    touch(done);
    holder.waitForFinished(10000);
    if (holder.state() != QProcess::NotRunning) {
        ADD_FAILURE() << "the copying process did not end";
        holder.kill();
        holder.waitForFinished(10000);
    }
    EXPECT_EQ(holder.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(holder.exitCode(), 0) << holder.readAllStandardOutput().toStdString();
}

} // namespace
} // namespace tilvard::testing
