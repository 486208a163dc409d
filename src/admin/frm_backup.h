#pragma once

#include "admin/frm_changedir.h"
#include "db/conclass.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QCloseEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace quorva {

// The window "Database Backup": writes a copy of the database to a file of the user's choice, and
// puts such a copy back in place of the database's contents. Both go through the window's own
// connection and the backup and restore of admin's core; a refusal or failure is a warning that
// names the path and the reason, and a success shows no message: the progress bar runs once
// instead. After a restore every open window is told to reload. "Browse" opens the chooser
// "Select Folder", a tool window of this window's that closes with it.
class frm_backup : public QWidget {
    Q_OBJECT
public:
    explicit frm_backup(QWidget* parent = nullptr);
    ~frm_backup() override;

    // One tick of `Timer`: advances the progress bar, and hides it at the end of a run.
    void progress_tick();
    // The chooser while it is open.
    frm_changedir* chooser() const { return chooser_; }

    QFrame* Frame1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txt_destname = nullptr;
    QPushButton* cmd_browse_backup = nullptr;
    QPushButton* cmd_backup = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txt_restore = nullptr;
    QPushButton* cmd_browse_restore = nullptr;
    QPushButton* cmd_restore = nullptr;
    QLabel* lbl_database = nullptr;
    QPushButton* Command1 = nullptr;
    QProgressBar* prog_save = nullptr;
    QTimer* Timer = nullptr;

    static constexpr int kTickMilliseconds = 10;
    static constexpr int kSteps = 100;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    QGroupBox* make_frame(const QString& objectName, const QString& caption);
    void load();
    void backup();
    void restore();
    void browse(frm_changedir::Mode mode);
    void start_progress();

    ConClass con_;
    std::optional<int> step_; // unset until the first tick
    QPointer<frm_changedir> chooser_;
};

} // namespace quorva
