#include "app/estimator.h"
#include "app/help_window.h"
#include "common/app_paths.h"
#include "support/scripted_messages.h"
#include "support/test_app_folder.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextBrowser>

using namespace quorva;

namespace {

void write_guide(const QString& folder, const QString& body) {
    QFile file(QDir(folder).filePath(QStringLiteral("QUORVA.html")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("<html><head><title>Guide</title></head><body>%1</body></html>")
                   .arg(body)
                   .toUtf8());
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void showsTheGuideFromTheApplicationFolder();
    void missingGuideIsSaidInTheHelpWindow();
    void guideIsReadAfreshOnEveryUse();
    void deliveredGuideSitsBesideTheProgram();
};

void TestHelpWindow::showsTheGuideFromTheApplicationFolder() {
    TestAppFolder folder;
    write_guide(folder.path(), QStringLiteral("<h1>Contents</h1><p>Counting components</p>"
                                              "<p><a href=\"#vaf\">Factor</a></p>"
                                              "<a name=\"vaf\"></a><p>Adjustment</p>"));
    HelpWindow help;
    help.show_contents();
    QVERIFY(help.found_guide());
    QCOMPARE(help.txtGuide->source(), QUrl::fromLocalFile(user_guide_path()));
    QVERIFY(help.txtGuide->toPlainText().contains(QStringLiteral("Counting components")));
    QCOMPARE(help.txtGuide->documentTitle(), QStringLiteral("Guide"));
}

void TestHelpWindow::missingGuideIsSaidInTheHelpWindow() {
    TestAppFolder folder;
    ScriptedMessages messages;
    Estimator estimator(Estimator::Windows::None);
    estimator.show();
    estimator.run(Command::UserGuide);
    HelpWindow* help = estimator.help_window();
    QVERIFY(help && help->isVisible());
    QVERIFY(!help->found_guide());
    const QString said = help->txtGuide->toPlainText();
    QVERIFY2(said.contains(QStringLiteral("cannot find")), qPrintable(said));
    QVERIFY(said.contains(QStringLiteral("QUORVA.html")));
    QVERIFY(said.contains(QDir::toNativeSeparators(folder.path())) || said.contains(folder.path()));
    // The main window carries on as before.
    QVERIFY(estimator.isVisible());
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(estimator.action(Command::About)->isEnabled());
}

void TestHelpWindow::guideIsReadAfreshOnEveryUse() {
    TestAppFolder folder;
    HelpWindow help;
    help.show_contents();
    QVERIFY(!help.found_guide());
    write_guide(folder.path(), QStringLiteral("<p>First edition</p>"));
    help.show_contents();
    QVERIFY(help.found_guide());
    QVERIFY(help.txtGuide->toPlainText().contains(QStringLiteral("First edition")));
    write_guide(folder.path(), QStringLiteral("<p>Second edition</p>"));
    help.show_contents();
    QVERIFY(help.txtGuide->toPlainText().contains(QStringLiteral("Second edition")));
}

void TestHelpWindow::deliveredGuideSitsBesideTheProgram() {
    set_app_folder(QStringLiteral(QUORVA_APP_DIR));
    HelpWindow help;
    help.show_contents();
    set_app_folder(QString());
    QVERIFY(help.found_guide());
    QCOMPARE(help.txtGuide->documentTitle(), QStringLiteral("Quorva User Guide"));
}

QTEST_MAIN(TestHelpWindow)
#include "tst_help_window.moc"
