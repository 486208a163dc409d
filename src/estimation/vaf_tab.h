#pragma once

#include "estimation/estimate_store.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace quorva {

// The rating tab: the fourteen General System Characteristics of the project with their degrees
// of influence, the guidance texts to choose a degree from, and the value adjustment factor. It
// shows what the window gives it.
class VafTab : public QWidget {
    Q_OBJECT
public:
    explicit VafTab(QWidget* parent = nullptr);

    // Replaces the characteristic list, the first entry chosen.
    void show_characteristics(const QStringList& names);
    // Replaces the degree list with the guidance texts of the chosen characteristic, the first
    // (degree 0) chosen.
    void show_guidance(const QStringList& texts);
    // Shows the project's ratings and their factor; both stay empty without a rating.
    void show_rating(const std::optional<Rating>& rating);

    QLabel* heading = nullptr;
    QLineEdit* Txt_Ep_Vaf = nullptr;
    QComboBox* cmb_gsc = nullptr;
    QComboBox* cmb_deg_inf = nullptr;
    QPushButton* cmd_Vsave = nullptr;
    QTreeWidget* Lvw_vaf = nullptr;

signals:
    // The user chose a characteristic in cmb_gsc.
    void characteristic_chosen(const QString& name);
};

} // namespace quorva
