/*
 * Builds the backup window's two frames from one filler, then drives both actions the same way.
 * Each action checks its box, makes sure the window's own connection is open, and calls
 * backup_database or restore_database. On success it runs the progress bar once and empties the
 * box. A restore also raises database_replaced, which windows such as the organisation window
 * answer by reloading. Both Browse buttons share one chooser, held through a QPointer so that a
 * deleted one is noticed.
 */
#include "admin/frm_backup.h"

#include "admin/backup_restore.h"
#include "common/box_behaviour.h"
#include "common/controls.h"
#include "common/messages.h"
#include "common/window_keys.h"
#include "db/database_events.h"

#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quorva {

frm_backup::frm_backup(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_backup"));
    setWindowTitle(QStringLiteral("Database Backup"));
    build();
    load();
}

frm_backup::~frm_backup() = default;

QGroupBox* frm_backup::make_frame(const QString& objectName, const QString& caption) {
    auto* frame = new QGroupBox(caption, Frame1);
    frame->setObjectName(objectName);
    // The selector names the group box by its object name, so the border and the blue title apply
    // to this frame alone and not to the widgets inside it.
    frame->setStyleSheet(
        QStringLiteral("QGroupBox#%1 { font-weight: bold; border: 1px solid palette(mid);"
                       " border-radius: 2px; margin-top: 1.4ex; padding: 8px 6px 6px 6px; }"
                       "QGroupBox#%1::title { subcontrol-origin: margin; left: 8px;"
                       " padding: 0 3px; color: #0000c0; }")
            .arg(objectName));
    return frame;
}

void frm_backup::build() {
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    // The backup frame stands above the restore frame; each holds its explanation, the caption
    // above its box, the box with its Browse button, and its own button.
    struct Part {
        QGroupBox** frame;
        QLabel** explanation;
        QLabel** caption;
        QLineEdit** box;
        QPushButton** browse;
        QPushButton** run;
    };
    const auto fill =
        [this](const Part& part, const QString& frameName, const QString& frameCaption,
               const QString& explanation, const QString& caption, const QString& boxName,
               const QString& browseName, const QString& runName, const QString& runCaption) {
            QGroupBox* frame = make_frame(frameName, frameCaption);
            *part.frame = frame;
            *part.explanation = make_label(explanation, nullptr, frame);
            *part.box = make_box(boxName, 0, frame);
            (*part.box)->setMinimumWidth((*part.box)->fontMetrics().averageCharWidth() * 50);
            select_all_on_focus(*part.box);
            *part.caption = make_label(caption, *part.box, frame);
            *part.browse = make_button(browseName, QStringLiteral("Browse"), frame);
            *part.run = make_button(runName, runCaption, frame);
            // The rows are: the explanation, the caption, the box beside Browse, and the run
            // button under Browse in the right column.
            auto* grid = new QGridLayout(frame);
            grid->addWidget(*part.explanation, 0, 0, 1, 2);
            grid->addWidget(*part.caption, 1, 0, 1, 2);
            grid->addWidget(*part.box, 2, 0);
            grid->addWidget(*part.browse, 2, 1);
            grid->addWidget(*part.run, 3, 1);
            // Receiving the focus, the box makes its own button the default: Enter runs it.
            make_default_while_focused(this, *part.box, *part.run);
        };
    fill({&Frame3, &Label1, &Label3, &txt_destname, &cmd_browse_backup, &cmd_backup},
         QStringLiteral("Frame3"), QStringLiteral("Backup"),
         QStringLiteral("This Option Will BackUp Your DataBase"),
         QStringLiteral("Destination DataBase"), QStringLiteral("txt_destname"),
         QStringLiteral("cmd_browse_backup"), QStringLiteral("cmd_backup"),
         QStringLiteral("BackUp Now....."));
    fill({&Frame2, &Label2, &Label4, &txt_restore, &cmd_browse_restore, &cmd_restore},
         QStringLiteral("Frame2"), QStringLiteral("Restore"),
         QStringLiteral("This Option Will Restore Your DataBase"),
         QStringLiteral("Source DataBase"), QStringLiteral("txt_restore"),
         QStringLiteral("cmd_browse_restore"), QStringLiteral("cmd_restore"),
         QStringLiteral("Restore"));
    // fill names the frame, box and buttons but not the labels, so the labels are named here.
    Label1->setObjectName(QStringLiteral("Label1"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label4->setObjectName(QStringLiteral("Label4"));

    // Which database the window backs up and restores into.
    lbl_database = make_label(QString(), nullptr, Frame1);
    lbl_database->setObjectName(QStringLiteral("lbl_database"));
    // Selectable, so the database path can be copied.
    lbl_database->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbl_database->setWordWrap(true);

    Command1 = make_button(QStringLiteral("Command1"), QStringLiteral("Cancel"), Frame1);
    prog_save = new QProgressBar(Frame1);
    prog_save->setObjectName(QStringLiteral("prog_save"));
    prog_save->setAccessibleName(QStringLiteral("Progress"));
    // The bar keeps its place while hidden, so the window does not change size when it runs.
    QSizePolicy keep_place = prog_save->sizePolicy();
    keep_place.setRetainSizeWhenHidden(true);
    prog_save->setSizePolicy(keep_place);

    auto* inside = new QVBoxLayout(Frame1);
    inside->addWidget(Frame3);
    inside->addWidget(Frame2);
    inside->addWidget(lbl_database);
    inside->addWidget(Command1, 0, Qt::AlignHCenter);
    inside->addWidget(prog_save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    // The window cannot shrink below what its layout needs.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    // Tab runs through the backup row, then the restore row, then Cancel.
    setTabOrder(txt_destname, cmd_browse_backup);
    setTabOrder(cmd_browse_backup, cmd_backup);
    setTabOrder(cmd_backup, txt_restore);
    setTabOrder(txt_restore, cmd_browse_restore);
    setTabOrder(cmd_browse_restore, cmd_restore);
    setTabOrder(cmd_restore, Command1);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));

    apply_sunken_buttons(this);
    // The backup button is the default until a box gains the focus and makes its own button the
    // default.
    make_default(this, cmd_backup);
    install_dialog_keys(this, Command1);
    connect(cmd_backup, &QPushButton::clicked, this, &frm_backup::backup);
    connect(cmd_restore, &QPushButton::clicked, this, &frm_backup::restore);
    // Backup chooses a folder. Restore chooses a file, shown in the chooser's file list.
    connect(cmd_browse_backup, &QPushButton::clicked, this,
            [this] { browse(frm_changedir::Mode::Folder); });
    connect(cmd_browse_restore, &QPushButton::clicked, this,
            [this] { browse(frm_changedir::Mode::File); });
    // Cancel closes the window, and through closeEvent it also closes the chooser.
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    connect(Timer, &QTimer::timeout, this, &frm_backup::progress_tick);
}

void frm_backup::load() {
    con_.conopen(); // a failure has been shown; backup and restore try again
    lbl_database->setText(
        QStringLiteral("Database in use: %1").arg(QDir::toNativeSeparators(con_.database_file())));
    prog_save->hide();
    // With 100 steps at 10 ms a tick, one run of the bar takes about a second.
    prog_save->setRange(0, kSteps);
    prog_save->setValue(0);
    Timer->setInterval(kTickMilliseconds);
    // The timer runs from the start: its first run passes with the bar hidden.
    Timer->start();
}

void frm_backup::progress_tick() {
    // Trace: the first tick sets step 1 and shows 1, and each later tick shows the next value. At
    // 100 the timer stops, the bar hides, and the count returns to 1 with the bar at 0, so the
    // next run also begins at 1.
    if (!step_)
        step_ = 1;
    prog_save->setValue(*step_);
    if (*step_ == prog_save->maximum()) {
        Timer->stop();
        prog_save->hide();
        step_ = 1;
        prog_save->setValue(prog_save->minimum());
    } else {
        ++*step_;
    }
}

void frm_backup::start_progress() {
    // A run that starts while one is under way continues its count.
    prog_save->show();
    prog_save->setEnabled(true);
    Timer->start();
}

void frm_backup::backup() {
    const QString destination = txt_destname->text();
    if (destination.isEmpty()) {
        Messages::current().information(kLowerInformationTitle,
                                        QStringLiteral("Select destination file"));
        txt_destname->setFocus();
        return;
    }
    // If the connection cannot be opened, the attempt ends with the box kept as typed.
    if (!con_.ensure_open())
        return;
    // The path as typed or chosen, unchanged; a file there is replaced without a question.
    const SqlResult done = backup_database(con_.cn(), destination);
    if (!done) {
        Messages::current().warning(kAppTitle, done.error);
        txt_destname->setFocus();
        return;
    }
    // Success shows no message; the running bar is the only sign.
    start_progress();
    // Emptying the box means a second click asks for a path again.
    txt_destname->clear();
}

void frm_backup::restore() {
    const QString source = txt_restore->text();
    if (source.isEmpty()) {
        Messages::current().information(kLowerInformationTitle,
                                        QStringLiteral("Select restore file"));
        txt_restore->setFocus();
        return;
    }
    if (!con_.ensure_open())
        return;
    // The window's own connection is the one restored into.
    const SqlResult done = restore_database(con_.cn(), source);
    if (!done) {
        Messages::current().warning(kAppTitle, done.error);
        txt_restore->setFocus();
        return;
    }
    start_progress();
    txt_restore->clear();
    // Raised only after a successful restore, so open windows reload from the new contents.
    DatabaseEvents::instance().raise_database_replaced();
}

void frm_backup::browse(frm_changedir::Mode mode) {
    // One chooser at a time: an open one comes forward in the new mode. A closed one is on its
    // way out (it deletes itself), so a new one starts afresh.
    if (!chooser_ || chooser_->isHidden())
        chooser_ = new frm_changedir(txt_destname, txt_restore, this);
    // Both boxes were handed to the chooser; the mode decides which one its Ok fills.
    chooser_->set_mode(mode);
    chooser_->show();
    // raise and activateWindow bring an open chooser in front of this window.
    chooser_->raise();
    chooser_->activateWindow();
}

void frm_backup::closeEvent(QCloseEvent* event) {
    // The chooser is a tool window of its own and deletes itself on close, so closing it here
    // removes it together with this window.
    if (chooser_)
        chooser_->close();
    QWidget::closeEvent(event);
}

} // namespace quorva
