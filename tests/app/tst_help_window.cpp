/*
 * Tests the help window, which loads QUORVA.html from the application folder into a QTextBrowser.
 * It checks that the guide is shown when present, that the window itself says so when it is
 * missing, that the guide is re-read on every show_contents, and that the delivered guide is found
 * beside the program. write_guide puts a small HTML page into the fixture's folder, and the checks
 * against user_guide_path and the folder path treat that folder as the application folder. Each
 * test slot gets a fresh GuiFixture from init.
 */
#include "app/help_window.h"
#include "app/main_window.h"
#include "common/app_paths.h"
#include "support/gui_driver.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextBrowser>

using namespace quorva;

namespace {

// QVERIFY only returns from this helper when the file cannot be opened, so the calling test
// carries on and fails on its later checks instead.
void write_guide(const QString& folder, const QString& body) {
    // Truncate makes a second call replace the earlier guide completely, which
    // guideIsReadAfreshOnEveryUse relies on.
    QFile file(QDir(folder).filePath(QStringLiteral("QUORVA.html")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The title is always "Guide", which showsTheGuideFromTheApplicationFolder checks through
    // documentTitle.
    file.write(QStringLiteral("<html><head><title>Guide</title></head><body>%1</body></html>")
                   .arg(body)
                   .toUtf8());
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void showsTheGuideFromTheApplicationFolder();
    void missingGuideIsSaidInTheHelpWindow();
    void guideIsReadAfreshOnEveryUse();
    void deliveredGuideSitsBesideTheProgram();

private:
    std::unique_ptr<GuiFixture> f_;
};

void TestHelpWindow::init() {
    f_ = std::make_unique<GuiFixture>();
}

void TestHelpWindow::cleanup() {
    f_.reset();
}

// Checks that the guide is reported as found, that its source is the file URL of user_guide_path,
// and that both its text and its title come from the file just written.
void TestHelpWindow::showsTheGuideFromTheApplicationFolder() {
    write_guide(f_->folder.path(), QStringLiteral("<h1>Contents</h1><p>Counting components</p>"
                                                  "<p><a href=\"#vaf\">Factor</a></p>"
                                                  "<a name=\"vaf\"></a><p>Adjustment</p>"));
    HelpWindow help;
    auto* guide = GuiDriver::find_in<QTextBrowser>(&help, QStringLiteral("txtGuide"));
    help.show_contents();
    QVERIFY(help.found_guide());
    QCOMPARE(guide->source(), QUrl::fromLocalFile(user_guide_path()));
    QVERIFY(guide->toPlainText().contains(QStringLiteral("Counting components")));
    QCOMPARE(guide->documentTitle(), QStringLiteral("Guide"));
}

// Opens the help window through the main window's User Guide command, with no guide in the folder.
void TestHelpWindow::missingGuideIsSaidInTheHelpWindow() {
    Estimator estimator;
    GuiDriver::show_active(&estimator);
    estimator.action(Command::UserGuide)->trigger();
    HelpWindow* help = estimator.help_window();
    QVERIFY(help && help->isVisible());
    QVERIFY(!help->found_guide());
    const QString said =
        GuiDriver::find_in<QTextBrowser>(help, QStringLiteral("txtGuide"))->toPlainText();
    QVERIFY2(said.contains(QStringLiteral("cannot find")), qPrintable(said));
    QVERIFY(said.contains(QStringLiteral("QUORVA.html")));
    // Either form of the folder is accepted, since toNativeSeparators turns slashes into
    // backslashes on Windows.
    QVERIFY(said.contains(QDir::toNativeSeparators(f_->folder.path())) ||
            said.contains(f_->folder.path()));
    // The main window carries on as before.
    QVERIFY(estimator.isVisible());
    QVERIFY(f_->messages.shown().isEmpty());
    QVERIFY(estimator.action(Command::About)->isEnabled());
}

// The same window is asked three times, with the file written or rewritten between calls, so a
// cached copy would show the wrong text.
void TestHelpWindow::guideIsReadAfreshOnEveryUse() {
    const QString folder = f_->folder.path();
    HelpWindow help;
    auto* guide = GuiDriver::find_in<QTextBrowser>(&help, QStringLiteral("txtGuide"));
    help.show_contents();
    QVERIFY(!help.found_guide());
    write_guide(folder, QStringLiteral("<p>First edition</p>"));
    help.show_contents();
    QVERIFY(help.found_guide());
    QVERIFY(guide->toPlainText().contains(QStringLiteral("First edition")));
    write_guide(folder, QStringLiteral("<p>Second edition</p>"));
    help.show_contents();
    QVERIFY(guide->toPlainText().contains(QStringLiteral("Second edition")));
}

// QUORVA_APP_DIR is a build-time macro naming the program's directory, where the real guide is
// delivered.
void TestHelpWindow::deliveredGuideSitsBesideTheProgram() {
    set_app_folder(QStringLiteral(QUORVA_APP_DIR));
    HelpWindow help;
    auto* guide = GuiDriver::find_in<QTextBrowser>(&help, QStringLiteral("txtGuide"));
    help.show_contents();
    // The folder is restored straight after loading and before any check, because a failing
    // QVERIFY returns early and would otherwise leave the app folder pointing at the program's
    // directory.
    set_app_folder(f_->folder.path());
    QVERIFY(help.found_guide());
    QCOMPARE(guide->documentTitle(), QStringLiteral("Quorva User Guide"));
}

QTEST_MAIN(TestHelpWindow)
#include "tst_help_window.moc"
