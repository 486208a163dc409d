/*
 * Shows the user guide in a browser window sized to fit the screen. On each call, show_contents()
 * decides whether the guide file is there and readable, then either loads it afresh at the top or
 * shows a page naming where it was looked for.
 */
#include "app/help_window.h"

#include "common/app_paths.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace quorva {

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Quorva Help"));
    txtGuide = new QTextBrowser(this);
    txtGuide->setObjectName(QStringLiteral("txtGuide"));
    txtGuide->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtGuide);

    // 760 by 640 at most, shrunk to nine tenths of the primary screen's usable area on a smaller
    // screen.
    QSize size(760, 640);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.9);
    resize(size);
}

void HelpWindow::show_contents() {
    const QString path = user_guide_path();
    found_ = QFileInfo(path).isFile() && QFileInfo(path).isReadable();
    if (found_) {
        txtGuide->setSource(QUrl::fromLocalFile(path)); // the contents page
        txtGuide->reload();                             // read from the file afresh
        txtGuide->clearHistory();
        txtGuide->verticalScrollBar()->setValue(0);
        return;
    }
    // The path is HTML-escaped so that characters in it are shown, not read as markup.
    txtGuide->setHtml(QStringLiteral("<h2>User guide not found</h2>"
                                     "<p>Quorva cannot find its user guide, <b>%1</b>. It looks "
                                     "for it here:</p><p><code>%2</code></p>"
                                     "<p>Copy the guide there and press F1 again.</p>")
                          .arg(kUserGuideFileName, path.toHtmlEscaped()));
}

} // namespace quorva
