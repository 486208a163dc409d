#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace quorva {

class EstimateStore;

// The rating tab: the fourteen General System Characteristics of the project with their degrees
// of influence, the guidance texts to choose a degree from, and the value adjustment factor.
class VafTab : public QWidget {
    Q_OBJECT
public:
    explicit VafTab(EstimateStore& store, QWidget* parent = nullptr);

    // Refills the characteristic list (its first entry chosen) and the rating list.
    void reload(const QString& projectId);
    // Fills the degree list with the guidance texts of the chosen characteristic, the first chosen.
    void choose_characteristic();
    // Shows the project's ratings and their factor; both stay empty without a rating row.
    void fill_vaf_list(const QString& projectId);
    // Stores the chosen degree of the chosen characteristic, writes the new factor into the
    // report row and shows the ratings again. False when a write failed (the store tells why).
    bool save(const QString& projectId);

    QLabel* heading = nullptr;
    QLineEdit* Txt_Ep_Vaf = nullptr;
    QComboBox* cmb_gsc = nullptr;
    QComboBox* cmb_deg_inf = nullptr;
    QPushButton* cmd_Vsave = nullptr;
    QTreeWidget* Lvw_vaf = nullptr;

private:
    EstimateStore& store_;
};

} // namespace quorva
