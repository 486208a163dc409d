#include "app/frm_about.h"

#include "admin/company_details.h"
#include "common/app_paths.h"
#include "common/version.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace quorva {

namespace {

constexpr int kShownLines = 6;
constexpr int kShownLineLength = 120;

// The organisation as the box shows it: whatever is stored, at most a few lines of a readable
// length, so that the box always fits on the screen.
QString shown_organisation(const QString& text) {
    const QStringList lines = text.split(u'\n');
    QStringList shown;
    for (const QString& line : lines) {
        if (shown.size() == kShownLines) {
            shown.last() += QStringLiteral("\u2026");
            break;
        }
        shown << (line.size() > kShownLineLength
                      ? line.left(kShownLineLength) + QStringLiteral("\u2026")
                      : line);
    }
    return shown.join(u'\n');
}

} // namespace

Frm_About::Frm_About(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Frm_About"));
    setWindowTitle(QStringLiteral("About Quorva"));
    setModal(true);
    build();
    load();
}

void Frm_About::build() {
    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(QIcon(QStringLiteral(":/app/about_logo.svg")).pixmap(QSize(64, 64)));

    lblProduct = new QLabel(QStringLiteral("Quorva"), this);
    lblProduct->setObjectName(QStringLiteral("lblProduct"));
    QFont large = lblProduct->font();
    large.setPointSizeF(large.pointSizeF() * 2.4);
    large.setBold(true);
    lblProduct->setFont(large);

    lbl_about = new QLabel(this);
    lbl_about->setObjectName(QStringLiteral("lbl_about"));

    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setTextFormat(Qt::PlainText); // an organisation's name is never markup
    Label4->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label4->setMargin(6);
    Label4->setFixedWidth(320);
    Label4->setMinimumHeight(Label4->fontMetrics().lineSpacing() * 3 + 14);

    // Where the database, the credential and the spreadsheet template are kept: beside the
    // program, or the user's data folder when installed. Shown whole on one line (the box widens
    // for a long path) and selectable, so that it can be copied.
    lblDataFolder = new QLabel(this);
    lblDataFolder->setObjectName(QStringLiteral("lblDataFolder"));
    lblDataFolder->setTextFormat(Qt::PlainText);
    lblDataFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblDataFolder->setText(QStringLiteral("Data folder: ") +
                           QDir::toNativeSeparators(app_folder()));

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    auto* product = new QHBoxLayout;
    product->addWidget(imgLogo);
    product->addSpacing(12);
    product->addWidget(lblProduct);
    product->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(product);
    layout->addWidget(lbl_about);
    layout->addWidget(Label4);
    layout->addWidget(lblDataFolder);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed border
}

void Frm_About::load() {
    // With no organisation row (or no database) both lines stay empty.
    if (!con_.conopen())
        return;
    const auto read = CompanyStore(con_).first_details();
    con_.conclose();
    if (!read || !read.value)
        return;
    Label4->setText(shown_organisation(read.value->name + QStringLiteral(",  ") +
                                       address_to_shown(read.value->address)));
    lbl_about->setText(QStringLiteral("Version ") + QString::fromLatin1(kVersion));
}

void Frm_About::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the screen.
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace quorva
