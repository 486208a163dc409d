#include "admin/frm_company_details.h"

#include "admin/company_details.h"
#include "common/messages.h"
#include "common/widget_helpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorva {

Frm_CompanyDetails::Frm_CompanyDetails(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Frm_CompanyDetails"));
    setWindowTitle(QStringLiteral("CompanyDetails"));
    build();
    load();
}

void Frm_CompanyDetails::build() {
    Frame1 = new QGroupBox(QStringLiteral("Company Details"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setStyleSheet(QStringLiteral(
        "QGroupBox#Frame1 { font-weight: bold; border: 1px solid palette(mid); border-radius: 2px;"
        " margin-top: 1.4ex; padding: 8px 6px 6px 6px; }"
        "QGroupBox#Frame1::title { subcontrol-origin: margin; left: 8px; padding: 0 3px;"
        " color: #e06c00; }"));

    Label1 = new QLabel(QStringLiteral("CompanyName"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    txt_companyname = new QLineEdit(Frame1);
    txt_companyname->setObjectName(QStringLiteral("txt_companyname"));
    txt_companyname->setMaxLength(kNameLength);
    QFont bold = txt_companyname->font();
    bold.setBold(true);
    txt_companyname->setFont(bold);
    txt_companyname->setMinimumWidth(txt_companyname->fontMetrics().averageCharWidth() * 40);
    Label1->setBuddy(txt_companyname);

    Label2 = new QLabel(QStringLiteral("Address"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    RTB_Address = new QPlainTextEdit(Frame1);
    RTB_Address->setObjectName(QStringLiteral("RTB_Address"));
    RTB_Address->setTabChangesFocus(true);
    RTB_Address->setFixedHeight(RTB_Address->fontMetrics().lineSpacing() * 5 + 12);
    Label2->setBuddy(RTB_Address);

    auto* fields = new QGridLayout(Frame1);
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(txt_companyname, 0, 1);
    fields->addWidget(Label2, 1, 0, Qt::AlignTop);
    fields->addWidget(RTB_Address, 1, 1);

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    cmd_csave = new QPushButton(QStringLiteral("&Save"), Frame2);
    cmd_csave->setObjectName(QStringLiteral("cmd_csave"));
    cmd_csave->setDefault(true);
    cmd_csave->setAutoDefault(true);
    cmd_ccancel = new QPushButton(QStringLiteral("&Close"), Frame2);
    cmd_ccancel->setObjectName(QStringLiteral("cmd_ccancel"));
    cmd_ccancel->setAutoDefault(true); // Enter on the focused button presses that button
    auto* buttons = new QHBoxLayout(Frame2);
    buttons->addStretch();
    buttons->addWidget(cmd_csave);
    buttons->addWidget(cmd_ccancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    apply_sunken_buttons(this);
    connect(cmd_csave, &QPushButton::clicked, this, &Frm_CompanyDetails::save);
    connect(cmd_ccancel, &QPushButton::clicked, this, &QWidget::close);
}

void Frm_CompanyDetails::load() {
    txt_companyname->clear();
    RTB_Address->clear();
    if (!con_.conopen())
        return;
    if (const auto details = first_company_details(con_.cn())) {
        txt_companyname->setText(details->name);
        RTB_Address->setPlainText(address_to_shown(details->address));
    }
}

void Frm_CompanyDetails::save() {
    // Only the empty text is blank; a name of blanks is kept as typed.
    if (txt_companyname->text().isEmpty()) {
        Messages::current().information(kAppTitle, QStringLiteral("Company Name Can not be blank"));
        txt_companyname->setFocus();
        return;
    }
    const SqlResult saved = replace_company_details(
        con_.cn(), {txt_companyname->text(), address_to_stored(RTB_Address->toPlainText())});
    if (!saved)
        Messages::current().warning(
            kAppTitle,
            QStringLiteral("The organisation details could not be saved.\n%1").arg(saved.error));
}

void Frm_CompanyDetails::keyPressEvent(QKeyEvent* event) {
    // Keys the boxes leave alone arrive here: Enter saves, Esc closes.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() & ~(Qt::KeypadModifier))
            break;
        cmd_csave->click();
        return;
    case Qt::Key_Escape:
        if (event->modifiers() != Qt::NoModifier)
            break;
        cmd_ccancel->click();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quorva
