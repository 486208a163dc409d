/*
 * Checks the program's main frame as the user meets it: its caption, menus, toolbar buttons and
 * status bar panels, and how commands open child windows in the MDI area. Most tests build an
 * Estimator with Windows::None and attach StandIn windows through set_window_opener. Wiring an
 * opener enables its command, and its OpenMode decides whether running the command reuses one
 * window or opens another. Commands are reached through run, action or toolbar_action. init gives
 * each test a fresh TestAppFolder and ScriptedMessages, and cleanup undoes any fixed clock before
 * dropping them.
 */
#include "admin/frm_company_details.h"
#include "app/estimator.h"
#include "app/frm_about.h"
#include "app/help_window.h"
#include "common/clock.h"
#include "support/scripted_messages.h"
#include "support/test_app_folder.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QToolBar>
#include <QToolButton>

using namespace quorva;

// Lets Command values be QFETCH columns.
Q_DECLARE_METATYPE(quorva::Command)

namespace {

// A child window standing in for a working window: a caption, one box, and a count of the
// close events it received.
class StandIn : public QWidget {
public:
    // The box gives tests a focusable field to type into, so a reused window can be told apart by
    // its text.
    explicit StandIn(const QString& caption) {
        setWindowTitle(caption);
        box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("box"));
        resize(300, 120);
    }
    QLineEdit* box;
    // Counts close events, so tests can tell whether a window was closed once, more than once or
    // not at all.
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        QWidget::closeEvent(event);
    }
};

// Captures caption by value, so each call of create builds a fresh StandIn long after this
// function has returned.
WindowOpener stand_in(const QString& caption, OpenMode mode, bool maximised = false) {
    return {
        .create = [caption] { return new StandIn(caption); }, .mode = mode, .maximised = maximised};
}

// Lists a menu's entries as shown, with "-" in place of each separator, so a whole menu compares
// as one list.
QStringList entry_texts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* entry : menu->actions())
        texts << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    return texts;
}

// Matches the title including its ampersand, such as "&File", and returns nullptr when no title
// matches.
QMenu* menu_titled(const Estimator& estimator, const QString& title) {
    for (QAction* item : estimator.menuBar()->actions())
        if (item->text() == title)
            return item->menu();
    return nullptr;
}

// Only warns on timeout, so the test carries on. The layout and key checks later rely on the
// window being shown.
void show_active(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the window did not become active");
}

// Fires a timer's interval once, as the event loop would when its time has come.
void fire(QTimer* timer) {
    // A timer event carrying the timer's own ID makes QTimer emit timeout at once, without waiting
    // out its interval.
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
}

// The commands that open a child window; with Windows::None each of them stays disabled until an
// opener is wired.
const QList<Command> kWindowCommands = {
    Command::NewProject,          Command::OpenProject,    Command::CostEstimation,
    Command::ScheduleProject,     Command::GenerateReport, Command::BackupRestore,
    Command::OrganisationDetails, Command::CostItems,      Command::Holidays,
    Command::DefineNewProject};

} // namespace

class TestEstimator : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void frameIsCaptionedAndMaximised();
    void menuBarTitles();
    void menuEntries_data();
    void menuEntries();
    void userGuideHasF1();
    void toolbarButtons_data();
    void toolbarButtons();
    void commandsWithoutWindowAreDisabledUntilWired();
    void toolbarButtonRunsItsCommand_data();
    void toolbarButtonRunsItsCommand();
    void viewToggles_data();
    void viewToggles();
    void singleWindowIsBroughtForwardAsItIs();
    void eachTimeCommandOpensAnotherWindow();
    void maximisedOpener();
    void newButtonPutsAddNewIntoTheSharedWindowOnEveryUse();
    void closedWindowIsOpenedAfresh();
    void windowCloseClosesItsFrame();
    void windowListNamesOpenChildWindows();
    void statusBarShowsStatusDateAndTime();
    void organisationDetailsOpenFromToolsAtTheirOwnSize();
    void aboutBoxIsModal();
    void userGuideOpensFromMenuButtonAndF1();
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();

private:
    // Made anew in init and dropped in cleanup, so no test sees another test's files or scripted
    // answers.
    std::unique_ptr<TestAppFolder> folder_;
    std::unique_ptr<ScriptedMessages> messages_;
};

void TestEstimator::init() {
    folder_ = std::make_unique<TestAppFolder>();
    messages_ = std::make_unique<ScriptedMessages>();
}

void TestEstimator::cleanup() {
    // Passes a null time to set_fixed_now to undo any fixed time a test set.
    set_fixed_now(QDateTime());
    messages_.reset();
    folder_.reset();
}

// The frame asks for the maximised state before it is shown and is maximised once shown, with the
// MDI area as its central widget.
void TestEstimator::frameIsCaptionedAndMaximised() {
    Estimator estimator;
    QCOMPARE(estimator.windowTitle(), QStringLiteral("Quorva"));
    QCOMPARE(estimator.objectName(), QStringLiteral("Estimator"));
    QVERIFY(estimator.windowState() & Qt::WindowMaximized);
    estimator.show();
    QVERIFY(estimator.isMaximized());
    QCOMPARE(estimator.centralWidget(), estimator.mdi_area());
    QCOMPARE(estimator.toolBarArea(estimator.tbToolBar), Qt::TopToolBarArea);
    QCOMPARE(estimator.statusBar(), estimator.sbStatusBar);
    QCOMPARE(estimator.findChild<QToolBar*>(QStringLiteral("tbToolBar")), estimator.tbToolBar);
    QCOMPARE(estimator.findChild<QStatusBar*>(QStringLiteral("sbStatusBar")),
             estimator.sbStatusBar);
}

void TestEstimator::menuBarTitles() {
    Estimator estimator;
    QStringList titles;
    for (const QAction* item : estimator.menuBar()->actions())
        titles << item->text();
    QCOMPARE(titles, (QStringList{"&File", "&View", "&Report", "&Tools", "&Window", "&Help"}));
}

// "-" marks a separator; the File and Tools menus both end with one.
void TestEstimator::menuEntries_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entries"); // "-" stands for a separator line
    QTest::newRow("File") << "&File"
                          << QStringList{"&New Project",
                                         "&Open Project",
                                         "-",
                                         "Cost &Estimation",
                                         "-",
                                         "&Schedule a Project",
                                         "-",
                                         "E&xit",
                                         "-"};
    QTest::newRow("View") << "&View" << QStringList{"ToolBar", "StatusBar"};
    QTest::newRow("Report") << "&Report" << QStringList{"Generate &Report"};
    QTest::newRow("Tools") << "&Tools" << QStringList{"&Backup && Restore",
                                                      "-",
                                                      "Maintain &Organizational Details",
                                                      "-",
                                                      "Maintain Cost Items",
                                                      "-",
                                                      "Maintain Holidays",
                                                      "-"};
    // With no child window open, the Window menu has no entries at all.
    QTest::newRow("Window, no child window") << "&Window" << QStringList{};
    QTest::newRow("Help") << "&Help" << QStringList{"&User Guide", "-", "&About"};
}

void TestEstimator::menuEntries() {
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);
    Estimator estimator;
    QMenu* found = menu_titled(estimator, menu);
    QVERIFY(found);
    // Some menus build their entries only when about to show, so the signal is emitted before the
    // entries are read.
    emit found->aboutToShow();
    QCOMPARE(entry_texts(found), entries);
}

void TestEstimator::userGuideHasF1() {
    Estimator estimator;
    QCOMPARE(estimator.action(Command::UserGuide)->text(), QStringLiteral("&User Guide"));
    QCOMPARE(estimator.action(Command::UserGuide)->shortcut(), QKeySequence(Qt::Key_F1));
    // The View marks are set at start.
    QVERIFY(estimator.action(Command::ViewToolBar)->isCheckable());
    QVERIFY(estimator.action(Command::ViewToolBar)->isChecked());
    QVERIFY(estimator.action(Command::ViewStatusBar)->isChecked());
}

// Buttons are checked by position, so the order New, Report, BackUp, Help, Stop is part of the
// test. The New tooltip keeps its trailing blank.
void TestEstimator::toolbarButtons_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("New") << 0 << "New"
                         << "Define New Project ";
    QTest::newRow("Report") << 1 << "Report"
                            << "Reports";
    QTest::newRow("BackUp") << 2 << "BackUp"
                            << "Data Base BackUp";
    QTest::newRow("Help") << 3 << "Help"
                          << "Help";
    QTest::newRow("Stop") << 4 << "Stop"
                          << "Exit";
}

void TestEstimator::toolbarButtons() {
    QFETCH(int, position);
    QFETCH(QString, key);
    QFETCH(QString, tooltip);
    Estimator estimator;
    const QList<QAction*> buttons = estimator.tbToolBar->actions();
    QCOMPARE(buttons.size(), 5);
    QAction* button = buttons.at(position);
    QCOMPARE(button->objectName(), key);
    QCOMPARE(button->toolTip(), tooltip);
    QCOMPARE(estimator.toolbar_action(key), button);
    QVERIFY(!button->icon().isNull());
    // A non-null 24 by 24 pixmap shows that the icon's image really loads, not only that an icon
    // object exists.
    QVERIFY(!button->icon().pixmap(QSize(24, 24)).isNull());
    auto* widget = qobject_cast<QToolButton*>(estimator.tbToolBar->widgetForAction(button));
    QVERIFY(widget);
    QCOMPARE(widget->objectName(), key);
    QCOMPARE(widget->toolButtonStyle(), Qt::ToolButtonIconOnly); // no captions
}

// With no windows wired, each window command is disabled and run returns null. Exit, the view
// marks, help and about stay enabled.
void TestEstimator::commandsWithoutWindowAreDisabledUntilWired() {
    Estimator bare(Estimator::Windows::None);
    for (Command command : kWindowCommands) {
        QVERIFY(!bare.action(command)->isEnabled());
        QVERIFY(!bare.run(command)); // a disabled command does nothing
    }
    QVERIFY(!bare.toolbar_action(QStringLiteral("Report"))->isEnabled());
    QVERIFY(!bare.toolbar_action(QStringLiteral("BackUp"))->isEnabled());
    for (Command command : {Command::Exit, Command::ViewToolBar, Command::ViewStatusBar,
                            Command::UserGuide, Command::About})
        QVERIFY(bare.action(command)->isEnabled());
    QVERIFY(bare.toolbar_action(QStringLiteral("Help"))->isEnabled());
    QVERIFY(bare.toolbar_action(QStringLiteral("Stop"))->isEnabled());

    // Wiring a command enables its menu item and its toolbar button alike.
    bare.set_window_opener(Command::GenerateReport,
                           stand_in(QStringLiteral("Report Generation"), OpenMode::EachTime));
    QVERIFY(bare.action(Command::GenerateReport)->isEnabled());
    QVERIFY(bare.toolbar_action(QStringLiteral("Report"))->isEnabled());

    // The program's frame has the windows built so far.
    Estimator wired;
    // The default constructor wires the windows the program has, so organisation details is
    // enabled.
    QVERIFY(wired.action(Command::OrganisationDetails)->isEnabled());
}

void TestEstimator::toolbarButtonRunsItsCommand_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<Command>("command");
    QTest::newRow("New") << "New" << Command::DefineNewProject;
    QTest::newRow("Report") << "Report" << Command::GenerateReport;
    QTest::newRow("BackUp") << "BackUp" << Command::BackupRestore;
}

// Each key is wired to a StandIn captioned with that key, so the active window's title shows which
// command the button ran.
void TestEstimator::toolbarButtonRunsItsCommand() {
    QFETCH(QString, key);
    QFETCH(Command, command);
    Estimator estimator(Estimator::Windows::None);
    estimator.set_window_opener(command, stand_in(key, OpenMode::Single));
    estimator.toolbar_action(key)->trigger();
    QMdiSubWindow* active = estimator.mdi_area()->activeSubWindow();
    QVERIFY(active);
    QCOMPARE(active->widget()->windowTitle(), key);
}

void TestEstimator::viewToggles_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("bar");
    QTest::newRow("ToolBar") << Command::ViewToolBar << "tbToolBar";
    QTest::newRow("StatusBar") << Command::ViewStatusBar << "sbStatusBar";
}

void TestEstimator::viewToggles() {
    QFETCH(Command, command);
    QFETCH(QString, bar);
    Estimator estimator(Estimator::Windows::None);
    // The frame must be shown so the layout gives the MDI area a real height to compare.
    show_active(&estimator);
    QWidget* barWidget = estimator.findChild<QWidget*>(bar);
    QAction* mark = estimator.action(command);
    QVERIFY(barWidget->isVisible());
    const int clientHeight = estimator.mdi_area()->height();

    // Triggering flips the checkable mark and the bar's visibility together.
    mark->trigger();
    QVERIFY(!mark->isChecked());
    QVERIFY(!barWidget->isVisible());
    // The hidden bar's space goes to the client area.
    QTRY_VERIFY(estimator.mdi_area()->height() > clientHeight);

    mark->trigger();
    QVERIFY(mark->isChecked());
    QVERIFY(barWidget->isVisible());
    // Showing the bar again gives back exactly the space it took.
    QTRY_COMPARE(estimator.mdi_area()->height(), clientHeight);
}

// A Single command whose window is already open activates that window instead of making another,
// and what the user typed in it survives.
void TestEstimator::singleWindowIsBroughtForwardAsItIs() {
    Estimator estimator(Estimator::Windows::None);
    show_active(&estimator);
    estimator.set_window_opener(Command::OpenProject,
                                stand_in(QStringLiteral("Function Points"), OpenMode::Single));
    estimator.set_window_opener(Command::CostItems,
                                stand_in(QStringLiteral("Maintain Cost Items"), OpenMode::Single));

    auto* points = static_cast<StandIn*>(estimator.run(Command::OpenProject));
    QVERIFY(points);
    QTest::keyClicks(points->box, QStringLiteral("typed"));
    // Opening a second window makes it active, so the next run must bring points back to the
    // front.
    QWidget* items = estimator.run(Command::CostItems);
    QCOMPARE(estimator.mdi_area()->activeSubWindow()->widget(), items);

    QCOMPARE(estimator.run(Command::OpenProject), points);
    QCOMPARE(estimator.mdi_area()->subWindowList().size(), 2);
    QCOMPARE(estimator.mdi_area()->activeSubWindow()->widget(), points);
    QCOMPARE(points->box->text(), QStringLiteral("typed")); // not reloaded
}

// Every use, whether through run, the menu action or the toolbar button, adds a window. The list
// is in creation order: two windows of each caption.
void TestEstimator::eachTimeCommandOpensAnotherWindow() {
    Estimator estimator(Estimator::Windows::None);
    estimator.set_window_opener(Command::NewProject,
                                stand_in(QStringLiteral("Add New Project "), OpenMode::EachTime));
    estimator.set_window_opener(Command::GenerateReport,
                                stand_in(QStringLiteral("Report Generation"), OpenMode::EachTime));

    QWidget* first = estimator.run(Command::NewProject);
    estimator.action(Command::NewProject)->trigger();
    estimator.action(Command::GenerateReport)->trigger();
    estimator.toolbar_action(QStringLiteral("Report"))->trigger();

    QStringList titles;
    for (QMdiSubWindow* frame : estimator.mdi_area()->subWindowList())
        titles << frame->windowTitle();
    QCOMPARE(titles, (QStringList{"Add New Project ", "Add New Project ", "Report Generation",
                                  "Report Generation"}));
    // The second Add New Project window is a different widget from the first.
    QVERIFY(estimator.mdi_area()->subWindowList().at(1)->widget() != first);
}

// The third argument of stand_in asks for a maximised frame. An opener without it opens a normal
// frame, even after a maximised one.
void TestEstimator::maximisedOpener() {
    Estimator estimator(Estimator::Windows::None);
    show_active(&estimator);
    estimator.set_window_opener(
        Command::OpenProject, stand_in(QStringLiteral("Function Points"), OpenMode::Single, true));
    estimator.set_window_opener(Command::Holidays,
                                stand_in(QStringLiteral("Maintain Holidays"), OpenMode::Single));
    estimator.run(Command::OpenProject);
    QVERIFY(estimator.mdi_area()->activeSubWindow()->isMaximized());
    estimator.run(Command::Holidays);
    QVERIFY(!estimator.mdi_area()->activeSubWindow()->isMaximized());
}

// on_show runs each time the window is shown, even when the existing window is reused, so text
// typed in between is overwritten.
void TestEstimator::newButtonPutsAddNewIntoTheSharedWindowOnEveryUse() {
    Estimator estimator(Estimator::Windows::None);
    WindowOpener shared = stand_in(QStringLiteral("Add New Project "), OpenMode::Single);
    shared.on_show = [](QWidget* window) { static_cast<StandIn*>(window)->box->setText("AddNew"); };
    estimator.set_window_opener(Command::DefineNewProject, shared);

    QAction* button = estimator.toolbar_action(QStringLiteral("New"));
    button->trigger();
    auto* window = static_cast<StandIn*>(estimator.mdi_area()->activeSubWindow()->widget());
    QCOMPARE(window->box->text(), QStringLiteral("AddNew"));
    window->box->setText(QStringLiteral("Changed"));
    button->trigger();
    // Still one window: the button reused it, and on_show set its text again.
    QCOMPARE(estimator.mdi_area()->subWindowList().size(), 1);
    QCOMPARE(window->box->text(), QStringLiteral("AddNew"));
}

// Once a Single window is closed and deleted, the next run builds a new one instead of looking for
// the old one.
void TestEstimator::closedWindowIsOpenedAfresh() {
    Estimator estimator(Estimator::Windows::None);
    estimator.set_window_opener(Command::BackupRestore,
                                stand_in(QStringLiteral("Database Backup"), OpenMode::Single));
    QPointer<QWidget> first = estimator.run(Command::BackupRestore);
    estimator.mdi_area()->closeAllSubWindows();
    // Deletion happens later through the event loop, so the QPointer is polled until it goes null.
    QTRY_VERIFY(!first);
    QWidget* second = estimator.run(Command::BackupRestore);
    QVERIFY(second);
    QCOMPARE(estimator.mdi_area()->subWindowList().size(), 1);
}

void TestEstimator::windowCloseClosesItsFrame() {
    Estimator estimator(Estimator::Windows::None);
    show_active(&estimator);
    estimator.set_window_opener(Command::CostItems,
                                stand_in(QStringLiteral("Maintain Cost Items"), OpenMode::Single));

    // The window closes itself (its Close button): its frame goes too.
    QPointer<StandIn> window = static_cast<StandIn*>(estimator.run(Command::CostItems));
    QPointer<QMdiSubWindow> frame = estimator.mdi_area()->activeSubWindow();
    window->close();
    // The frame is deleted after the child closes, through the event loop, hence the polling.
    QTRY_VERIFY(!frame);
    QVERIFY(!window);
    QVERIFY(estimator.mdi_area()->subWindowList().isEmpty());

    // The frame's close box closes the window once.
    window = static_cast<StandIn*>(estimator.run(Command::CostItems));
    frame = estimator.mdi_area()->activeSubWindow();
    // The spy counts destructions, so the test can show the child is destroyed exactly once.
    QSignalSpy destroyed(window.data(), &QObject::destroyed);
    frame->close();
    QVERIFY(window);
    // The frame's close reached the child as one close event, not two.
    QCOMPARE(window->closes, 1);
    QTRY_VERIFY(!frame);
    QCOMPARE(destroyed.size(), 1);
}

void TestEstimator::windowListNamesOpenChildWindows() {
    Estimator estimator(Estimator::Windows::None);
    show_active(&estimator);
    estimator.set_window_opener(Command::NewProject,
                                stand_in(QStringLiteral("Add New Project "), OpenMode::EachTime));
    estimator.set_window_opener(Command::BackupRestore,
                                stand_in(QStringLiteral("Backup & Restore"), OpenMode::Single));
    QWidget* first = estimator.run(Command::NewProject);
    estimator.run(Command::BackupRestore);

    QMenu* list = menu_titled(estimator, QStringLiteral("&Window"));
    emit list->aboutToShow();
    // "Backup & Restore" is listed as "Backup && Restore", so the ampersand shows as text instead
    // of marking a shortcut letter.
    QCOMPARE(entry_texts(list), (QStringList{"Add New Project ", "Backup && Restore"}));
    QVERIFY(!list->actions().at(0)->isChecked());
    QVERIFY(list->actions().at(1)->isChecked()); // the active one

    // Choosing an entry activates its window.
    list->actions().at(0)->trigger();
    QCOMPARE(estimator.mdi_area()->activeSubWindow()->widget(), first);

    first->close();
    QTRY_COMPARE(estimator.mdi_area()->subWindowList().size(), 1);
    // The list is rebuilt on each show, so the closed window has gone from it.
    emit list->aboutToShow();
    QCOMPARE(entry_texts(list), (QStringList{"Backup && Restore"}));
}

void TestEstimator::statusBarShowsStatusDateAndTime() {
    // A fixed time makes the date and time panels predictable.
    set_fixed_now(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 30)));
    Estimator estimator(Estimator::Windows::None);
    const auto panels = estimator.sbStatusBar->findChildren<QLabel*>();
    auto panel = [&](const char* name) {
        return estimator.sbStatusBar->findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    QCOMPARE(panels.size(), 3);
    QCOMPARE(panel("pnlStatus"), QStringLiteral("Status"));
    // The date shows as day/month/year and the time as hours and minutes, without seconds.
    QCOMPARE(panel("pnlDate"), QStringLiteral("05/03/2024"));
    QCOMPARE(panel("pnlTime"), QStringLiteral("14:07"));
    // The panels' order on screen: text, date, time.
    estimator.show();
    // QTRY waits for the status bar to lay out its panels after show.
    QTRY_VERIFY(estimator.sbStatusBar->findChild<QLabel*>("pnlTime")->x() >
                estimator.sbStatusBar->findChild<QLabel*>("pnlDate")->x());
    QVERIFY(estimator.sbStatusBar->findChild<QLabel*>("pnlDate")->x() >
            estimator.sbStatusBar->findChild<QLabel*>("pnlStatus")->x());

    // The clock keeps the panels current; the text panel never changes.
    set_fixed_now(QDateTime(QDate(2024, 3, 6), QTime(0, 1, 0)));
    // The timer is found by its object name; fire delivers one tick without waiting for the
    // interval.
    auto* clock = estimator.findChild<QTimer*>(QStringLiteral("clockTimer"));
    QVERIFY(clock && clock->isActive());
    fire(clock);
    QCOMPARE(panel("pnlDate"), QStringLiteral("06/03/2024"));
    QCOMPARE(panel("pnlTime"), QStringLiteral("00:01"));
    QCOMPARE(panel("pnlStatus"), QStringLiteral("Status"));
}

// Uses the default frame, whose wiring opens the real company details form: one window only, not
// maximised, and closed along with its frame by Esc.
void TestEstimator::organisationDetailsOpenFromToolsAtTheirOwnSize() {
    Estimator estimator;
    show_active(&estimator);
    estimator.action(Command::OrganisationDetails)->trigger();
    QMdiSubWindow* frame = estimator.mdi_area()->activeSubWindow();
    QVERIFY(frame);
    auto* details = qobject_cast<Frm_CompanyDetails*>(frame->widget());
    QVERIFY(details);
    QCOMPARE(frame->windowTitle(), QStringLiteral("CompanyDetails"));
    QVERIFY(!frame->isMaximized());

    // One window of its kind.
    estimator.action(Command::OrganisationDetails)->trigger();
    QCOMPARE(estimator.mdi_area()->subWindowList().size(), 1);

    // Esc in the window closes it and its frame.
    QPointer<QMdiSubWindow> watched(frame);
    // Focus goes to a box on the form, so Esc reaches the form as if the user pressed it there.
    details->txt_companyname->setFocus();
    QTest::keyClick(details->txt_companyname, Qt::Key_Escape);
    QTRY_VERIFY(!watched);
}

void TestEstimator::aboutBoxIsModal() {
    Estimator estimator(Estimator::Windows::None);
    show_active(&estimator);
    bool seen = false;
    QString caption;
    // The box runs its own loop; answer it from inside, as the user would.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<Frm_About*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        caption = box->windowTitle();
        // Clicking Command1 closes the box, which ends its loop and lets trigger return.
        QTest::mouseClick(box->Command1, Qt::LeftButton);
    });
    // trigger returns only after the box closes, because the box runs modally.
    estimator.action(Command::About)->trigger();
    QVERIFY(seen);
    QCOMPARE(caption, QStringLiteral("About Quorva"));
    // No modal widget remains once the box is dismissed.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestEstimator::userGuideOpensFromMenuButtonAndF1() {
    Estimator estimator(Estimator::Windows::None);
    show_active(&estimator);
    // The help window is made on first use, so none exists before.
    QVERIFY(!estimator.help_window());

    estimator.action(Command::UserGuide)->trigger();
    QVERIFY(estimator.help_window());
    QTRY_VERIFY(estimator.help_window()->isVisible());
    estimator.help_window()->close();

    estimator.toolbar_action(QStringLiteral("Help"))->trigger();
    QTRY_VERIFY(estimator.help_window()->isVisible());
    estimator.help_window()->close();

    // F1 from inside a child window.
    estimator.set_window_opener(Command::Holidays,
                                stand_in(QStringLiteral("Maintain Holidays"), OpenMode::Single));
    auto* window = static_cast<StandIn*>(estimator.run(Command::Holidays));
    // The frame is made active again, so the key press reaches the child's box.
    show_active(&estimator);
    window->box->setFocus();
    QTRY_VERIFY(window->box->hasFocus());
    QTest::keyClick(window->box, Qt::Key_F1);
    QTRY_VERIFY(estimator.help_window()->isVisible());
    QVERIFY(estimator.isVisible());
    QVERIFY(messages_->shown().isEmpty()); // a missing guide is the help window's business
}

// The rows are the three ways of closing: the menu, the toolbar button and the close box.
void TestEstimator::closingEndsTheProgram_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("E&xit") << "menu";
    QTest::newRow("Stop button") << "button";
    QTest::newRow("close box") << "close";
}

void TestEstimator::closingEndsTheProgram() {
    QFETCH(QString, how);
    Estimator estimator(Estimator::Windows::None);
    estimator.set_window_opener(Command::CostItems,
                                stand_in(QStringLiteral("Maintain Cost Items"), OpenMode::Single));
    show_active(&estimator);
    auto* window = static_cast<StandIn*>(estimator.run(Command::CostItems));
    // The user guide is opened too, so the test also shows that ending the program hides it.
    estimator.run(Command::UserGuide);

    // Queued with zero delay, so the closing action runs inside the event loop that exec starts
    // below.
    QTimer::singleShot(0, this, [&] {
        if (how == QLatin1String("menu"))
            estimator.action(Command::Exit)->trigger();
        else if (how == QLatin1String("button"))
            estimator.toolbar_action(QStringLiteral("Stop"))->trigger();
        else
            estimator.close();
    });
    // A guard so that a program that does not end fails instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    // Exit code 99 makes the comparison below fail if the program has not ended within 20 seconds.
    connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(99); });
    guard.start(20000);
    // exec returns 0 only when the program ended its own loop.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!estimator.isVisible());
    QVERIFY(!estimator.help_window()->isVisible());
    QCOMPARE(window->closes, 0); // child windows are not closed one by one
}

// QTEST_MAIN makes a QApplication, which these widget tests need.
QTEST_MAIN(TestEstimator)
#include "tst_estimator.moc"
