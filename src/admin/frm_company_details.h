#pragma once

#include "db/conclass.h"

#include <QWidget>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quorva {

// The window "CompanyDetails": the organisation's name and address, read once when the window
// opens and written when the user saves. Enter saves (except in the address box, where it starts
// a new line); Esc closes without saving.
class Frm_CompanyDetails : public QWidget {
    Q_OBJECT
public:
    explicit Frm_CompanyDetails(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txt_companyname = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* RTB_Address = nullptr;
    QFrame* Frame2 = nullptr;
    QPushButton* cmd_csave = nullptr;
    QPushButton* cmd_ccancel = nullptr;

    static constexpr int kNameLength = 50;

private:
    void build();
    void load();
    void save();

    ConClass con_;
};

} // namespace quorva
