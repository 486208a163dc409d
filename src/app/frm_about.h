#pragma once

#include "db/conclass.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace quorva {

// The About box: the product, its version, the organisation it serves and the folder that holds
// its data. Modal.
class Frm_About : public QDialog {
    Q_OBJECT
public:
    explicit Frm_About(QWidget* parent = nullptr);

    QLabel* imgLogo = nullptr;
    QLabel* lblProduct = nullptr;
    QLabel* lbl_about = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblDataFolder = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void load();

    ConClass con_;
};

} // namespace quorva
