#include "estimation/vaf_tab.h"

#include "common/numbers.h"
#include "common/widget_helpers.h"
#include "estimation/characteristics.h"
#include "estimation/estimate_store.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorva {

namespace {

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

} // namespace

VafTab::VafTab(EstimateStore& store, QWidget* parent) : QWidget(parent), store_(store) {
    auto* layout = new QVBoxLayout(this);
    heading = make_heading(QStringLiteral("Value Adjustment Factor"), this);
    layout->addWidget(heading);

    Txt_Ep_Vaf = new QLineEdit(this);
    Txt_Ep_Vaf->setObjectName(QStringLiteral("Txt_Ep_Vaf"));
    Txt_Ep_Vaf->setEnabled(false);
    cmb_gsc = new QComboBox(this);
    cmb_gsc->setObjectName(QStringLiteral("cmb_gsc"));
    cmb_gsc->setToolTip(QStringLiteral("Select General System Characteristic"));
    cmb_deg_inf = new QComboBox(this);
    cmb_deg_inf->setObjectName(QStringLiteral("cmb_deg_inf"));
    cmb_deg_inf->setToolTip(QStringLiteral("Select appropriate degree of influence of the GSC"));
    cmb_deg_inf->setMinimumContentsLength(80);
    cmb_deg_inf->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmd_Vsave = new QPushButton(QStringLiteral("Save"), this);
    cmd_Vsave->setObjectName(QStringLiteral("cmd_Vsave"));

    auto* grid = new QGridLayout;
    grid->addWidget(caption(QStringLiteral("System  Chracteristic"), nullptr, this), 0, 0);
    grid->addWidget(caption(QStringLiteral("VAF-Value Adjustment Factor"), Txt_Ep_Vaf, this), 0, 2,
                    Qt::AlignRight);
    grid->addWidget(Txt_Ep_Vaf, 0, 3);
    grid->addWidget(caption(QStringLiteral("GSC"), cmb_gsc, this), 1, 0);
    grid->addWidget(cmb_gsc, 1, 1);
    grid->addWidget(caption(QStringLiteral("Degree of Influence"), cmb_deg_inf, this), 2, 0);
    grid->addWidget(cmb_deg_inf, 2, 1, 1, 3);
    grid->addWidget(cmd_Vsave, 3, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    Lvw_vaf = new QTreeWidget(this);
    Lvw_vaf->setObjectName(QStringLiteral("Lvw_vaf"));
    Lvw_vaf->setRootIsDecorated(false);
    Lvw_vaf->setUniformRowHeights(true);
    Lvw_vaf->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lvw_vaf->setHeaderLabels({QStringLiteral("S.No"), QStringLiteral("Value of GSC"),
                              QStringLiteral("General System Characteristic")});
    Lvw_vaf->setToolTip(QStringLiteral("Double Click to Edit"));
    Lvw_vaf->header()->setStretchLastSection(true);
    layout->addWidget(Lvw_vaf);

    connect(cmb_gsc, &QComboBox::activated, this, &VafTab::choose_characteristic);
}

void VafTab::reload(const QString& projectId) {
    cmb_gsc->clear();
    cmb_gsc->addItems(store_.characteristic_names());
    cmb_gsc->setCurrentIndex(0);
    choose_characteristic();
    fill_vaf_list(projectId);
}

void VafTab::choose_characteristic() {
    cmb_deg_inf->clear();
    if (cmb_gsc->currentIndex() < 0)
        return;
    cmb_deg_inf->addItems(store_.guidance_texts(cmb_gsc->currentText()));
    cmb_deg_inf->setCurrentIndex(0);
}

void VafTab::fill_vaf_list(const QString& projectId) {
    Lvw_vaf->clear();
    Txt_Ep_Vaf->clear();
    const std::optional<Degrees> degrees = store_.degrees(projectId);
    if (!degrees)
        return;
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < kCharacteristicCount; ++i)
        rows.append(new QTreeWidgetItem(QStringList{
            QString::number(i + 1), QString::number((*degrees)[i]), kCharacteristics[i].name}));
    Lvw_vaf->addTopLevelItems(rows);
    Txt_Ep_Vaf->setText(format_number(compute_vaf(*degrees)));
}

bool VafTab::save(const QString& projectId) {
    // Without guidance texts no degree can be chosen, and nothing is stored.
    if (cmb_deg_inf->currentIndex() < 0)
        return true;
    const std::optional<Degrees> degrees =
        store_.save_degree(projectId, cmb_gsc->currentText(), cmb_deg_inf->currentIndex());
    if (!degrees)
        return false;
    Txt_Ep_Vaf->setText(format_number(compute_vaf(*degrees)));
    if (!store_.write_factor(projectId, read_number(Txt_Ep_Vaf->text())))
        return false;
    fill_vaf_list(projectId);
    return true;
}

} // namespace quorva
