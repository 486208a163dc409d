#include "admin/frm_company_details.h"

#include "admin/company_details.h"
#include "common/box_behaviour.h"
#include "common/controls.h"
#include "common/messages.h"
#include "common/window_keys.h"
#include "db/database_events.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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

    txt_companyname = make_box(QStringLiteral("txt_companyname"), kNameLength, Frame1);
    QFont bold = txt_companyname->font();
    bold.setBold(true);
    txt_companyname->setFont(bold);
    txt_companyname->setMinimumWidth(txt_companyname->fontMetrics().averageCharWidth() * 40);
    Label1 = make_label(QStringLiteral("CompanyName"), txt_companyname, Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));

    RTB_Address = new QPlainTextEdit(Frame1);
    RTB_Address->setObjectName(QStringLiteral("RTB_Address"));
    RTB_Address->setTabChangesFocus(true);
    // An address is typed line by line; lines are not wrapped, which also keeps a pasted text of
    // any length from stalling the layout.
    RTB_Address->setLineWrapMode(QPlainTextEdit::NoWrap);
    RTB_Address->setFixedHeight(RTB_Address->fontMetrics().lineSpacing() * 5 + 12);
    Label2 = make_label(QStringLiteral("Address"), RTB_Address, Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));

    auto* fields = new QGridLayout(Frame1);
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(txt_companyname, 0, 1);
    fields->addWidget(Label2, 1, 0, Qt::AlignTop);
    fields->addWidget(RTB_Address, 1, 1);

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    cmd_csave = make_button(QStringLiteral("cmd_csave"), QStringLiteral("&Save"), Frame2);
    cmd_csave->setDefault(true);
    cmd_ccancel = make_button(QStringLiteral("cmd_ccancel"), QStringLiteral("&Close"), Frame2);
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
    // Enter saves (except in the address box, where it starts a new line); Esc closes.
    install_dialog_keys(this, cmd_ccancel);
    connect(&DatabaseEvents::instance(), &DatabaseEvents::database_replaced, this,
            &Frm_CompanyDetails::load);
    connect(cmd_csave, &QPushButton::clicked, this, &Frm_CompanyDetails::save);
    connect(cmd_ccancel, &QPushButton::clicked, this, &QWidget::close);
}

void Frm_CompanyDetails::load() {
    txt_companyname->clear();
    RTB_Address->clear();
    if (!con_.conopen())
        return;
    if (const auto read = CompanyStore(con_).first_details(); read && read.value) {
        // A longer name written by another program is shown, and saved back, in full.
        set_text_in_full(txt_companyname, read.value->name);
        RTB_Address->setPlainText(address_to_shown(read.value->address));
    }
}

void Frm_CompanyDetails::save() {
    // Only the empty text is blank; a name of blanks is kept as typed.
    if (txt_companyname->text().isEmpty()) {
        Messages::current().information(kAppTitle, QStringLiteral("Company Name Can not be blank"));
        txt_companyname->setFocus();
        return;
    }
    // A window whose connection could not be opened tries again; what was typed is saved once it
    // opens.
    if (!con_.ensure_open())
        return;
    const SqlResult saved = CompanyStore(con_).replace_first_details(
        {txt_companyname->text(), address_to_stored(RTB_Address->toPlainText())});
    if (!saved)
        Messages::current().warning(
            kAppTitle,
            QStringLiteral("The organisation details could not be saved.\n%1").arg(saved.error));
}

} // namespace quorva
