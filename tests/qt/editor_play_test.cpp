#include "editor/editor_fixture.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLabel>
#include <QTextBrowser>
#include <QUrl>

namespace tilvard::testing {
namespace {

namespace fs = std::filesystem;

// While it lives, QDesktopServices hands file URLs to a QTextBrowser instead of the desktop's
// browser: openUrl calls the handler registered for the URL's scheme, and the browser's slot
// setSource takes the URL. No real browser starts.
struct BrowserStandIn {
    BrowserStandIn() {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "setSource");
    }
    ~BrowserStandIn() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    BrowserStandIn(const BrowserStandIn&) = delete;
    BrowserStandIn& operator=(const BrowserStandIn&) = delete;

    QTextBrowser browser;
};

// "Hrat" lies at the status line's right end with its tooltip, and a click on it or F5 writes
// the page and asks the desktop, through Qt, to open it.
TEST(EditorPlayButton, LiesBesideTheStatusLineAndOpensThePageThroughTheDesktop) {
    const TempDir temporary;
    const ScopedEnvironment tmpdir("TMPDIR", temporary.path().string());
    EditorFixture editor({"editor", "lokal"});
    editor::TForm1& form = *editor.form;
    form.casovani.enabled = false;
    BrowserStandIn desktop;
    ShownWindow shown(form, {editor.programDirectory.path(), [&] { return form.FormClose(); }});

    QWidget& button = shown.widgetOf(form.hrat);
    const QWidget& status = shown.widgetOf(form.stav);
    EXPECT_TRUE(button.isVisible());
    EXPECT_EQ(button.toolTip().toStdString(), form.hrat.hint);
    EXPECT_NE(button.toolTip().indexOf(QStringLiteral("F5")), -1);
    EXPECT_EQ(button.geometry().top(), status.geometry().top());
    EXPECT_EQ(button.geometry().left(), status.geometry().right() + 1);
    EXPECT_EQ(button.geometry().right() + 1, shown.window().width());

    for (const int x : {1, 3, 5, 7}) {
        ASSERT_NE(form.model.addTile(form.model.layer(1), x, 1), nullptr);
    }
    shown.click(form.hrat);
    ASSERT_TRUE(waitFor([&] { return desktop.browser.source().isValid(); })) << form.outcomeText();
    const fs::path page = form.pageFolder() / "rozlozeni.html";
    EXPECT_EQ(desktop.browser.source(), QUrl::fromLocalFile(QString::fromStdString(page.string())));
    EXPECT_TRUE(fs::is_regular_file(page));
    EXPECT_NE(form.outcomeText().find("Hra otevrena v prohlizeci"), std::string::npos)
        << form.outcomeText();
    const auto& outcomeLine = dynamic_cast<QLabel&>(shown.widgetOf(form.vysledek));
    EXPECT_EQ(outcomeLine.text().toStdString(), form.outcomeText());

    desktop.browser.setSource(QUrl());
    fs::remove(page);
    shown.key(Qt::Key_F5);
    ASSERT_TRUE(waitFor([&] { return desktop.browser.source().isValid(); }));
    EXPECT_EQ(desktop.browser.source(), QUrl::fromLocalFile(QString::fromStdString(page.string())));
    EXPECT_TRUE(fs::is_regular_file(page));
}

} // namespace
} // namespace tilvard::testing
