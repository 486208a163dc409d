/*
 * Builds the rating tab and shows what the estimate window reads from the store.
 * show_characteristics fills cmb_gsc, show_guidance fills cmb_deg_inf, and show_rating lists one
 * row per characteristic with its degree and shows the factor. Choosing a characteristic emits
 * characteristic_chosen with its text, and the window answers with show_guidance. Txt_Ep_Vaf is
 * disabled and is where the window reads the factor that it copies into the summary.
 */
#include "estimation/vaf_tab.h"

#include "common/controls.h"
#include "common/numbers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorva {

VafTab::VafTab(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    heading = make_heading(QStringLiteral("Value Adjustment Factor"), this);
    layout->addWidget(heading);

    Txt_Ep_Vaf = make_box(QStringLiteral("Txt_Ep_Vaf"), 0, this);
    Txt_Ep_Vaf->setEnabled(false);
    cmb_gsc = make_combo(QStringLiteral("cmb_gsc"), false, this);
    cmb_gsc->setToolTip(QStringLiteral("Select General System Characteristic"));
    cmb_deg_inf = make_combo(QStringLiteral("cmb_deg_inf"), false, this);
    cmb_deg_inf->setToolTip(QStringLiteral("Select appropriate degree of influence of the GSC"));
    // The degree box is sized for long guidance texts of about 80 characters.
    cmb_deg_inf->setMinimumContentsLength(80);
    cmb_deg_inf->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmd_Vsave = make_button(QStringLiteral("cmd_Vsave"), QStringLiteral("Save"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(make_label(QStringLiteral("System  Chracteristic"), nullptr, this), 0, 0);
    grid->addWidget(make_label(QStringLiteral("VAF-Value Adjustment Factor"), Txt_Ep_Vaf, this), 0,
                    2, Qt::AlignRight);
    grid->addWidget(Txt_Ep_Vaf, 0, 3);
    grid->addWidget(make_label(QStringLiteral("GSC"), cmb_gsc, this), 1, 0);
    grid->addWidget(cmb_gsc, 1, 1);
    grid->addWidget(make_label(QStringLiteral("Degree of Influence"), cmb_deg_inf, this), 2, 0);
    grid->addWidget(cmb_deg_inf, 2, 1, 1, 3);
    grid->addWidget(cmd_Vsave, 3, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    Lvw_vaf = make_report_list(QStringLiteral("Lvw_vaf"),
                               {QStringLiteral("S.No"), QStringLiteral("Value of GSC"),
                                QStringLiteral("General System Characteristic")},
                               this);
    Lvw_vaf->setToolTip(QStringLiteral("Double Click to Edit"));
    layout->addWidget(Lvw_vaf);

    // activated fires only on a user's choice, so the setCurrentIndex in show_characteristics
    // emits nothing; the window loads guidance itself after filling.
    connect(cmb_gsc, &QComboBox::activated, this,
            [this] { emit characteristic_chosen(cmb_gsc->currentText()); });
}

void VafTab::show_characteristics(const QStringList& names) {
    cmb_gsc->clear();
    cmb_gsc->addItems(names);
    // On an empty list, setCurrentIndex(0) leaves the index at -1.
    cmb_gsc->setCurrentIndex(0);
}

void VafTab::show_guidance(const QStringList& texts) {
    cmb_deg_inf->clear();
    cmb_deg_inf->addItems(texts);
    // With no texts, the index stays -1, which the window's save treats as nothing to store.
    cmb_deg_inf->setCurrentIndex(0);
}

void VafTab::show_rating(const std::optional<Rating>& rating) {
    // The list and the factor are cleared first, so a project with no stored rating shows both
    // empty.
    Lvw_vaf->clear();
    Txt_Ep_Vaf->clear();
    if (!rating)
        return;
    QList<QTreeWidgetItem*> rows;
    // Rows are numbered from 1, and each of the kCharacteristicCount characteristics shows its
    // stored degree and name.
    for (int i = 0; i < kCharacteristicCount; ++i)
        rows.append(new QTreeWidgetItem(QStringList{QString::number(i + 1),
                                                    QString::number(rating->degrees[i]),
                                                    kCharacteristics[i].name}));
    Lvw_vaf->addTopLevelItems(rows);
    // The factor is formatted by format_number and becomes the text the window copies into the
    // summary.
    Txt_Ep_Vaf->setText(format_number(rating->factor));
}

} // namespace quorva
