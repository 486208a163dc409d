// The bare main window: its menus, toolbar and status bar, and how it shows the child windows that
// its commands are given.
#include "app/frm_about.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "support/gui_driver.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QToolBar>
#include <QToolButton>

using namespace quorva;

// Registers Command with Qt's metatype system so it can serve as a QTest data column type through
// QTest::addColumn<Command> and QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(quorva::Command)

namespace {

// A child window standing in for a working window: a caption, one box, and a count of the
// close events it received.
class StandIn : public QWidget {
public:
    // Gives the child a caption that its frame and the Window menu show, and a line edit named
    // "box" so tests can type into it and later check whether the text survived a reopen.
    explicit StandIn(const QString& caption) {
        setWindowTitle(caption);
        box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("box"));
        resize(300, 120);
    }
    // Owned by the StandIn as its Qt child; tests reach through it to type text, set focus or read
    // back what on_show wrote.
    QLineEdit* box;
    // Counts close events that reach this widget, so a test can tell that a frame's close box
    // passes exactly one through and that ending the program passes none.
    int closes = 0;

protected:
    // Counts first and then forwards to the base handler, which keeps the default accept so the
    // close still goes ahead.
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        QWidget::closeEvent(event);
    }
};

// The create callback ignores the host and makes a fresh StandIn with the captured caption on each
// call; mode and maximised pass through unchanged, so callers choose Single or EachTime and
// whether the frame opens maximised, which is off by default.
WindowOpener stand_in(const QString& caption, OpenMode mode, bool maximised = false) {
    return {.create = [caption](WindowHost&) { return new StandIn(caption); },
            .mode = mode,
            .maximised = maximised};
}

// The texts of a menu's entries as the user sees them when it opens; "-" for a separator line.
QStringList entry_texts(QMenu* menu) {
    // Emitting aboutToShow lets a menu that fills itself on opening, such as the Window list,
    // rebuild its entries first; without it the texts would be those of its last opening rather
    // than the current child windows.
    emit menu->aboutToShow();
    QStringList texts;
    for (const QAction* entry : menu->actions())
        texts << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    return texts;
}

// The captions of the child windows, in the order they were opened.
QStringList child_captions(const Estimator& estimator) {
    // subWindowList's default order is creation order, which is why the captions come out in the
    // order the windows were opened.
    QStringList captions;
    for (const QMdiSubWindow* frame : estimator.mdi_area()->subWindowList())
        captions << frame->windowTitle();
    return captions;
}

QWidget* active_child(const Estimator& estimator) {
    // Returns null when no frame is active, so callers can QVERIFY it first; otherwise it gives
    // the content widget inside the frame, not the QMdiSubWindow itself.
    QMdiSubWindow* frame = estimator.mdi_area()->activeSubWindow();
    return frame ? frame->widget() : nullptr;
}

// Fires a timer's interval once, as the event loop would when its time has come.
void fire(QTimer* timer) {
    // Sending a QTimerEvent carrying the timer's own id makes QTimer emit timeout synchronously,
    // so the test does not wait out the real interval; the caller checks isActive first.
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
}

// The commands that have nothing to open until a window opener is set for them; the disabled-state
// test walks this list.
const QList<Command> kWindowCommands = {
    Command::NewProject,          Command::OpenProject,    Command::CostEstimation,
    Command::ScheduleProject,     Command::GenerateReport, Command::BackupRestore,
    Command::OrganisationDetails, Command::CostItems,      Command::Holidays,
    Command::DefineNewProject};

} // namespace

// Each slot builds its own Estimator on the stack, while init and cleanup bracket every slot with
// a fresh GuiFixture, so the driver, clock and message record do not carry over between tests.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before each test function and before each data row, so every row starts
    // from a new fixture.
    void init();
    void cleanup();

    void quotedTexts();
    void closingSeparatorsAreShown_data();
    void closingSeparatorsAreShown();
    void frameIsMaximisedWithItsBars();
    void toolbarButtonsShowPicturesOnly();
    void commandsWithoutWindowAreDisabledUntilGivenOne();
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
    void windowsOpenFurtherWindowsThroughTheirHost();
    void statusBarShowsStatusDateAndTime();
    void aboutBoxIsModal();
    void userGuideOpensFromMenuButtonAndF1();
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();

private:
    // Held by pointer so it can be rebuilt in init and destroyed in cleanup; by then the test's
    // own Estimator has already left scope.
    std::unique_ptr<GuiFixture> f_;
};

void TestMainWindow::init() {
    f_ = std::make_unique<GuiFixture>();
}

void TestMainWindow::cleanup() {
    f_.reset();
}

// Checks exact user-visible texts, including the & mnemonic markers, and the object names that the
// other tests use to look widgets up.
void TestMainWindow::quotedTexts() {
    Estimator estimator;
    GuiDriver& d = f_->driver;
    d.set_root(&estimator);
    QCOMPARE(estimator.windowTitle(), QStringLiteral("Quorva"));
    QCOMPARE(estimator.objectName(), QStringLiteral("Estimator"));

    QStringList titles;
    for (const QAction* item : estimator.menuBar()->actions())
        titles << item->text();
    // The menu bar's actions are the menus' own actions, so their texts are the menu titles with
    // their mnemonics.
    QCOMPARE(titles, (QStringList{"&File", "&View", "&Report", "&Tools", "&Window", "&Help"}));
    // Each pair names a menu by object name and lists its entries as seen on opening, with "-" for
    // separators; "&&" is an escaped literal ampersand, and File and Tools both end in a
    // separator.
    const QList<std::pair<QString, QStringList>> menus = {
        {"mnuFile",
         {"&New Project", "&Open Project", "-", "Cost &Estimation", "-", "&Schedule a Project", "-",
          "E&xit", "-"}},
        {"mnuView", {"ToolBar", "StatusBar"}},
        {"mnuReport", {"Generate &Report"}},
        {"mnuTools",
         {"&Backup && Restore", "-", "Maintain &Organizational Details", "-", "Maintain Cost Items",
          "-", "Maintain Holidays", "-"}},
        {"mnuWindow", {}}, // no child window yet
        {"mnuHelp", {"&User Guide", "-", "&About"}},
    };
    // entry_texts fires aboutToShow, so the empty Window list reflects that no child window is
    // open yet.
    for (const auto& [menu, entries] : menus)
        QCOMPARE(entry_texts(d.find<QMenu>(menu)), entries);
    // F1 is bound on the action itself; a later test presses it from inside a child window.
    QCOMPARE(estimator.action(Command::UserGuide)->shortcut(), QKeySequence(Qt::Key_F1));
    // The View marks are set at start.
    QVERIFY(estimator.action(Command::ViewToolBar)->isCheckable());
    QVERIFY(estimator.action(Command::ViewToolBar)->isChecked());
    QVERIFY(estimator.action(Command::ViewStatusBar)->isCheckable());
    QVERIFY(estimator.action(Command::ViewStatusBar)->isChecked());

    // Toolbar actions are read in order; their object names are the keys that toolbar_action and
    // find_in look them up by, and the tooltips are compared exactly, including the trailing space
    // on the first.
    QStringList keys;
    QStringList tooltips;
    for (const QAction* button : d.find<QToolBar>(QStringLiteral("tbToolBar"))->actions()) {
        keys << button->objectName();
        tooltips << button->toolTip();
    }
    QCOMPARE(keys, (QStringList{"New", "Report", "BackUp", "Help", "Stop"}));
    QCOMPARE(tooltips,
             (QStringList{"Define New Project ", "Reports", "Data Base BackUp", "Help", "Exit"}));

    QCOMPARE(d.find<QLabel>(QStringLiteral("pnlStatus"))->text(), QStringLiteral("Status"));
}

// The File and Tools menus end with a separator line that is drawn, not collapsed away.
void TestMainWindow::closingSeparatorsAreShown_data() {
    // One row for each menu whose entry list ends in a separator.
    QTest::addColumn<QString>("menu");
    QTest::newRow("File") << "mnuFile";
    QTest::newRow("Tools") << "mnuTools";
}

// Pops the menu up for real and waits until it is exposed, so Qt has laid out the entries before
// actionGeometry is read.
void TestMainWindow::closingSeparatorsAreShown() {
    QFETCH(QString, menu);
    Estimator estimator;
    GuiDriver::show_active(&estimator);
    auto* shown = GuiDriver::find_in<QMenu>(&estimator, menu);
    shown->popup(estimator.geometry().center());
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QAction* last = shown->actions().last();
    QVERIFY(last->isSeparator());
    // A separator with zero height would still sit in actions() yet be invisible to the user.
    QVERIFY2(shown->actionGeometry(last).height() > 0, "the closing separator takes no room");
    QAction* previous = shown->actions().at(shown->actions().size() - 2);
    // The closing separator must lie below the entry before it rather than overlap it.
    QVERIFY(shown->actionGeometry(last).top() >= shown->actionGeometry(previous).bottom());
    shown->close();
}

void TestMainWindow::frameIsMaximisedWithItsBars() {
    Estimator estimator;
    GuiDriver& d = f_->driver;
    d.set_root(&estimator);
    // The maximised flag is checked before show, proving it is set at construction, and again
    // after show, once it has been applied.
    QVERIFY(estimator.windowState() & Qt::WindowMaximized);
    estimator.show();
    QVERIFY(estimator.isMaximized());
    // With the MDI area as the central widget, hiding a bar hands its space to the client area,
    // which viewToggles measures.
    QCOMPARE(estimator.centralWidget(), estimator.mdi_area());
    QCOMPARE(estimator.toolBarArea(d.find<QToolBar>(QStringLiteral("tbToolBar"))),
             Qt::TopToolBarArea);
    QCOMPARE(estimator.statusBar(), d.find<QStatusBar>(QStringLiteral("sbStatusBar")));
}

void TestMainWindow::toolbarButtonsShowPicturesOnly() {
    Estimator estimator;
    auto* bar = GuiDriver::find_in<QToolBar>(&estimator, QStringLiteral("tbToolBar"));
    const QList<QAction*> buttons = bar->actions();
    QCOMPARE(buttons.size(), 5);
    for (QAction* button : buttons) {
        const QString key = button->objectName();
        QCOMPARE(estimator.toolbar_action(key), button);
        // A null 24x24 pixmap means the icon did not load; the key serves as the failure message,
        // so the report names the button.
        QVERIFY2(!button->icon().pixmap(QSize(24, 24)).isNull(), qPrintable(key));
        auto* widget = GuiDriver::find_in<QToolButton>(bar, key);
        QCOMPARE(widget->defaultAction(), button);
        // defaultAction ties the visible QToolButton to its action, so clicking the button or
        // triggering the action runs the same command.
        QCOMPARE(widget->toolButtonStyle(), Qt::ToolButtonIconOnly); // no captions
    }
    // Each button has a picture of its own.
    QSet<QByteArray> images;
    // Each icon is rendered at the same 24x24 size and its raw pixel bytes go into a set; five
    // distinct buttons give five entries, while two identical pictures would collapse into one and
    // leave four.
    for (QAction* button : buttons) {
        const QImage image = button->icon().pixmap(QSize(24, 24)).toImage();
        images.insert(
            QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    QCOMPARE(images.size(), 5);
}

void TestMainWindow::commandsWithoutWindowAreDisabledUntilGivenOne() {
    Estimator bare;
    for (Command command : kWindowCommands) {
        QVERIFY(!bare.action(command)->isEnabled());
        // run returns the opened widget or null; null here shows that a disabled command opens
        // nothing.
        QVERIFY(!bare.run(command)); // a disabled command does nothing
    }
    QVERIFY(!bare.toolbar_action(QStringLiteral("New"))->isEnabled());
    QVERIFY(!bare.toolbar_action(QStringLiteral("Report"))->isEnabled());
    QVERIFY(!bare.toolbar_action(QStringLiteral("BackUp"))->isEnabled());
    // These commands need no opener and are enabled from the start.
    for (Command command : {Command::Exit, Command::ViewToolBar, Command::ViewStatusBar,
                            Command::UserGuide, Command::About})
        QVERIFY(bare.action(command)->isEnabled());
    QVERIFY(bare.toolbar_action(QStringLiteral("Help"))->isEnabled());
    QVERIFY(bare.toolbar_action(QStringLiteral("Stop"))->isEnabled());
    QVERIFY(bare.mdi_area()->subWindowList().isEmpty());

    // Given a window, a command enables its menu item and its toolbar button alike.
    bare.set_window_opener(Command::GenerateReport,
                           stand_in(QStringLiteral("Report Generation"), OpenMode::EachTime));
    // Setting an opener enables both the menu action and the matching toolbar action, while the
    // other listed commands stay disabled.
    QVERIFY(bare.has_window_opener(Command::GenerateReport));
    QVERIFY(bare.action(Command::GenerateReport)->isEnabled());
    QVERIFY(bare.toolbar_action(QStringLiteral("Report"))->isEnabled());
    QVERIFY(!bare.action(Command::BackupRestore)->isEnabled());
}

// Maps each toolbar key to the command its button triggers; Help and Stop are covered by the user
// guide and closing tests.
void TestMainWindow::toolbarButtonRunsItsCommand_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<Command>("command");
    QTest::newRow("New") << "New" << Command::DefineNewProject;
    QTest::newRow("Report") << "Report" << Command::GenerateReport;
    QTest::newRow("BackUp") << "BackUp" << Command::BackupRestore;
}

void TestMainWindow::toolbarButtonRunsItsCommand() {
    QFETCH(QString, key);
    QFETCH(Command, command);
    Estimator estimator;
    GuiDriver::show_active(&estimator);
    // The caption is the key, so the active child's title shows which opener the click reached.
    estimator.set_window_opener(command, stand_in(key, OpenMode::Single));
    // A real mouse click on the QToolButton exercises the button widget and not just its action.
    QTest::mouseClick(GuiDriver::find_in<QToolButton>(&estimator, key), Qt::LeftButton);
    QVERIFY(active_child(estimator));
    QCOMPARE(active_child(estimator)->windowTitle(), key);
}

void TestMainWindow::viewToggles_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("bar");
    // Each row pairs a View command with the object name of the bar it hides and shows.
    QTest::newRow("ToolBar") << Command::ViewToolBar << "tbToolBar";
    QTest::newRow("StatusBar") << Command::ViewStatusBar << "sbStatusBar";
}

void TestMainWindow::viewToggles() {
    QFETCH(Command, command);
    QFETCH(QString, bar);
    Estimator estimator;
    GuiDriver::show_active(&estimator);
    QWidget* barWidget = GuiDriver::find_in<QWidget>(&estimator, bar);
    QAction* mark = estimator.action(command);
    QVERIFY(barWidget->isVisible());
    // The client height with the bar shown is the baseline for both toggles.
    const int clientHeight = estimator.mdi_area()->height();

    // Triggering a checkable action flips its check mark, which must hide the bar.
    mark->trigger();
    QVERIFY(!mark->isChecked());
    QVERIFY(!barWidget->isVisible());
    // The hidden bar's space goes to the client area.
    QTRY_VERIFY(estimator.mdi_area()->height() > clientHeight);

    mark->trigger();
    QVERIFY(mark->isChecked());
    QVERIFY(barWidget->isVisible());
    // Layout changes after a hide or show are applied from posted events, so QTRY polls the event
    // loop until the height settles back at the baseline.
    QTRY_COMPARE(estimator.mdi_area()->height(), clientHeight);
}

void TestMainWindow::singleWindowIsBroughtForwardAsItIs() {
    Estimator estimator;
    GuiDriver::show_active(&estimator);
    estimator.set_window_opener(Command::OpenProject,
                                stand_in(QStringLiteral("Function Points"), OpenMode::Single));
    estimator.set_window_opener(Command::CostItems,
                                stand_in(QStringLiteral("Maintain Cost Items"), OpenMode::Single));

    // The static_cast holds because this opener's create makes a StandIn.
    auto* points = static_cast<StandIn*>(estimator.run(Command::OpenProject));
    QVERIFY(points);
    // The typed text marks the window; had the later run rebuilt it, the box would come back
    // empty.
    GuiDriver::type(points->box, QStringLiteral("typed"));
    // Opening a second window makes it active, so the repeat run must bring the first forward
    // rather than find it already in front.
    QWidget* items = estimator.run(Command::CostItems);
    QCOMPARE(active_child(estimator), items);

    // For a Single opener a repeat run returns the same widget, adds no frame, leaving two, and
    // makes it active.
    QCOMPARE(estimator.run(Command::OpenProject), points);
    QCOMPARE(estimator.mdi_area()->subWindowList().size(), 2);
    QCOMPARE(active_child(estimator), points);
    QCOMPARE(points->box->text(), QStringLiteral("typed")); // not reloaded
}

void TestMainWindow::eachTimeCommandOpensAnotherWindow() {
    Estimator estimator;
    estimator.set_window_opener(Command::NewProject,
                                stand_in(QStringLiteral("Add New Project "), OpenMode::EachTime));
    estimator.set_window_opener(Command::GenerateReport,
                                stand_in(QStringLiteral("Report Generation"), OpenMode::EachTime));

    // Mixes the three ways of giving a command (run, the menu action and the toolbar action), and
    // each one adds another frame.
    QWidget* first = estimator.run(Command::NewProject);
    estimator.action(Command::NewProject)->trigger();
    estimator.action(Command::GenerateReport)->trigger();
    estimator.toolbar_action(QStringLiteral("Report"))->trigger();

    // Four frames in creation order, two of each caption.
    QCOMPARE(child_captions(estimator), (QStringList{"Add New Project ", "Add New Project ",
                                                     "Report Generation", "Report Generation"}));
    // The second frame holds a new widget, not the first one reused.
    QVERIFY(estimator.mdi_area()->subWindowList().at(1)->widget() != first);
}

void TestMainWindow::maximisedOpener() {
    Estimator estimator;
    GuiDriver::show_active(&estimator);
    estimator.set_window_opener(
        Command::OpenProject, stand_in(QStringLiteral("Function Points"), OpenMode::Single, true));
    estimator.set_window_opener(Command::Holidays,
                                stand_in(QStringLiteral("Maintain Holidays"), OpenMode::Single));
    estimator.run(Command::OpenProject);
    // The maximised flag is per opener: the first frame opens maximised.
    QVERIFY(estimator.mdi_area()->activeSubWindow()->isMaximized());
    estimator.run(Command::Holidays);
    // A window from an opener without the flag opens in an active frame that is not maximised,
    // even after a maximised one.
    QVERIFY(!estimator.mdi_area()->activeSubWindow()->isMaximized());
}

void TestMainWindow::newButtonPutsAddNewIntoTheSharedWindowOnEveryUse() {
    Estimator estimator;
    WindowOpener shared = stand_in(QStringLiteral("Add New Project "), OpenMode::Single);
    // on_show runs each time the window is shown, so it resets the box even when the Single window
    // is reused rather than created.
    shared.on_show = [](QWidget* window) { static_cast<StandIn*>(window)->box->setText("AddNew"); };
    estimator.set_window_opener(Command::DefineNewProject, shared);

    QAction* button = estimator.toolbar_action(QStringLiteral("New"));
    // The first trigger creates the window, and on_show writes "AddNew" into it.
    button->trigger();
    auto* window = static_cast<StandIn*>(active_child(estimator));
    QCOMPARE(window->box->text(), QStringLiteral("AddNew"));
    // After the text is changed, a second trigger still leaves one frame but puts "AddNew" back,
    // so on_show ran again while create did not.
    GuiDriver::type(window->box, QStringLiteral("Changed"));
    button->trigger();
    QCOMPARE(estimator.mdi_area()->subWindowList().size(), 1);
    QCOMPARE(window->box->text(), QStringLiteral("AddNew"));
}

void TestMainWindow::closedWindowIsOpenedAfresh() {
    Estimator estimator;
    estimator.set_window_opener(Command::BackupRestore,
                                stand_in(QStringLiteral("Database Backup"), OpenMode::Single));
    // QPointer turns null once the widget is deleted, so the test can watch for destruction.
    QPointer<QWidget> first = estimator.run(Command::BackupRestore);
    // Closing the frames deletes them with their widgets, and deletion may be deferred to the
    // event loop, hence QTRY.
    estimator.mdi_area()->closeAllSubWindows();
    QTRY_VERIFY(!first);
    // With the old window gone, a Single run must create a new one, and the frame count is back to
    // one.
    QWidget* second = estimator.run(Command::BackupRestore);
    QVERIFY(second);
    QCOMPARE(estimator.mdi_area()->subWindowList().size(), 1);
}

void TestMainWindow::windowCloseClosesItsFrame() {
    Estimator estimator;
    GuiDriver::show_active(&estimator);
    estimator.set_window_opener(Command::CostItems,
                                stand_in(QStringLiteral("Maintain Cost Items"), OpenMode::Single));

    // The window closes itself (its Close button): its frame goes too.
    QPointer<StandIn> window = static_cast<StandIn*>(estimator.run(Command::CostItems));
    // The frame is captured before the close so the test can watch it disappear.
    QPointer<QMdiSubWindow> frame = estimator.mdi_area()->activeSubWindow();
    // Closing the content widget from inside must remove its frame too; QTRY waits for the
    // deferred deletion.
    window->close();
    QTRY_VERIFY(!frame);
    QVERIFY(!window);
    QVERIFY(estimator.mdi_area()->subWindowList().isEmpty());

    // The frame's close box closes the window once.
    window = static_cast<StandIn*>(estimator.run(Command::CostItems));
    frame = estimator.mdi_area()->activeSubWindow();
    // The spy counts destroyed signals, so a second deletion of the same widget would show as two.
    QSignalSpy destroyed(window.data(), &QObject::destroyed);
    // Closing the frame sends exactly one close event to the content, and the widget still exists
    // right after close returns, its deletion following later.
    frame->close();
    QVERIFY(window);
    QCOMPARE(window->closes, 1);
    QTRY_VERIFY(!frame);
    QCOMPARE(destroyed.size(), 1);

    // A window that refuses its close keeps its frame.
    class Refusing : public StandIn {
    public:
        using StandIn::StandIn;

    protected:
        // Ignoring the event makes QWidget::close return false and keeps the widget open.
        void closeEvent(QCloseEvent* event) override { event->ignore(); }
    };
    // An opener built with only create; mode and maximised take WindowOpener's defaults.
    estimator.set_window_opener(Command::Holidays, {.create = [](WindowHost&) {
                                    return new Refusing(QStringLiteral("Maintain Holidays"));
                                }});
    QWidget* refusing = estimator.run(Command::Holidays);
    frame = estimator.mdi_area()->activeSubWindow();
    QVERIFY(!refusing->close());
    // Runs pending events so any deferred frame removal would have happened; the frame and the
    // window both stay visible.
    QCoreApplication::processEvents();
    QVERIFY(frame);
    QVERIFY(frame->isVisible());
    QVERIFY(refusing->isVisible());
}

void TestMainWindow::windowListNamesOpenChildWindows() {
    Estimator estimator;
    GuiDriver::show_active(&estimator);
    estimator.set_window_opener(Command::NewProject,
                                stand_in(QStringLiteral("Add New Project "), OpenMode::EachTime));
    estimator.set_window_opener(Command::BackupRestore,
                                stand_in(QStringLiteral("Backup & Restore"), OpenMode::Single));
    QWidget* first = estimator.run(Command::NewProject);
    estimator.run(Command::BackupRestore);

    auto* list = GuiDriver::find_in<QMenu>(&estimator, QStringLiteral("mnuWindow"));
    // Entries are child captions in creation order, and the single "&" in a caption is doubled in
    // its entry so it is not taken as a mnemonic.
    QCOMPARE(entry_texts(list), (QStringList{"Add New Project ", "Backup && Restore"}));
    QVERIFY(!list->actions().at(0)->isChecked());
    // The most recently opened window is the active one, and only its entry is checked.
    QVERIFY(list->actions().at(1)->isChecked()); // the active one

    // Triggering an entry activates its child window.
    list->actions().at(0)->trigger();
    QCOMPARE(active_child(estimator), first);

    // After a child closes, its entry is gone the next time the menu opens.
    first->close();
    QTRY_COMPARE(estimator.mdi_area()->subWindowList().size(), 1);
    QCOMPARE(entry_texts(list), (QStringList{"Backup && Restore"}));
}

void TestMainWindow::windowsOpenFurtherWindowsThroughTheirHost() {
    // A window that opens another window (a report preview, say) is handed the main window as its
    // host when it is made, and shows the further window through it.
    Estimator estimator;
    GuiDriver::show_active(&estimator);
    // Captured by the create callback so the test can check which host the window was handed.
    WindowHost* given = nullptr;
    estimator.set_window_opener(Command::GenerateReport,
                                {.create =
                                     [&given](WindowHost& host) {
                                         given = &host;
                                         return new StandIn(QStringLiteral("Report Generation"));
                                     },
                                 .mode = OpenMode::EachTime});
    estimator.run(Command::GenerateReport);
    // The host passed to create is the Estimator itself, through its WindowHost base.
    QCOMPARE(given, static_cast<WindowHost*>(&estimator));

    auto* further = new StandIn(QStringLiteral("Cost Report"));
    // A widget shown through show_child_window with false is framed unmaximised, made active and
    // listed after the existing child.
    given->show_child_window(further, false);
    QCOMPARE(active_child(estimator), further);
    QVERIFY(!estimator.mdi_area()->activeSubWindow()->isMaximized());
    QCOMPARE(child_captions(estimator), (QStringList{"Report Generation", "Cost Report"}));
    // top_level_owner gives back the Estimator itself.
    QCOMPARE(given->top_level_owner(), &estimator);

    // Shown through the host, it closes itself like every child window.
    QPointer<QMdiSubWindow> frame = estimator.mdi_area()->activeSubWindow();
    // A window shown through the host closes its frame just as an opener's window does.
    further->close();
    QTRY_VERIFY(!frame);
    QCOMPARE(child_captions(estimator), QStringList{"Report Generation"});
}

void TestMainWindow::statusBarShowsStatusDateAndTime() {
    // The fixture's clock is set before construction, so the panels' first texts come from it
    // rather than from the real time.
    f_->clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 30)));
    Estimator estimator;
    auto* bar = GuiDriver::find_in<QStatusBar>(&estimator, QStringLiteral("sbStatusBar"));
    auto panel = [bar](const char* name) {
        return GuiDriver::find_in<QLabel>(bar, QString::fromLatin1(name));
    };
    // Exactly three labels sit in the status bar: text, date and time.
    QCOMPARE(bar->findChildren<QLabel*>().size(), 3);
    QCOMPARE(panel("pnlStatus")->text(), QStringLiteral("Status"));
    // The expected date puts a two-digit day before a two-digit month and a four-digit year; the
    // time panel shows 24-hour hours and minutes, so the 30 seconds do not appear.
    QCOMPARE(panel("pnlDate")->text(), QStringLiteral("05/03/2024"));
    QCOMPARE(panel("pnlTime")->text(), QStringLiteral("14:07"));
    // The panels' order on screen: text, date, time.
    estimator.show();
    // Positions exist only after the window is laid out, so QTRY waits; x rising from left to
    // right gives text, then date, then time.
    QTRY_VERIFY(panel("pnlTime")->x() > panel("pnlDate")->x());
    QVERIFY(panel("pnlDate")->x() > panel("pnlStatus")->x());

    // The clock keeps the panels current; the text panel never changes.
    f_->clock.set(QDateTime(QDate(2024, 3, 6), QTime(0, 1, 0)));
    // The timer is found among the Estimator's children by its object name.
    auto* clock = GuiDriver::find_in<QTimer>(&estimator, QStringLiteral("clockTimer"));
    QVERIFY(clock->isActive());
    // Firing it synchronously refreshes both the date and time panels from the fixture clock,
    // including the move to the next day.
    fire(clock);
    QCOMPARE(panel("pnlDate")->text(), QStringLiteral("06/03/2024"));
    QCOMPARE(panel("pnlTime")->text(), QStringLiteral("00:01"));
    QCOMPARE(panel("pnlStatus")->text(), QStringLiteral("Status"));
}

void TestMainWindow::aboutBoxIsModal() {
    Estimator estimator;
    GuiDriver::show_active(&estimator);
    // seen stays false if no About box was the active modal widget when the timer fired, so the
    // test fails rather than passing quietly.
    bool seen = false;
    QString caption;
    // The box runs its own loop; answer it from inside, as the user would.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<Frm_About*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        caption = box->windowTitle();
        GuiDriver(box).click(QStringLiteral("Command1"));
    });
    // Returns only after the modal loop ends; if the box were not modal, trigger would return
    // before the timer ran and seen would still be false.
    estimator.action(Command::About)->trigger();
    QVERIFY(seen);
    QCOMPARE(caption, QStringLiteral("About Quorva"));
    // No modal widget remains once the box has been dismissed.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMainWindow::userGuideOpensFromMenuButtonAndF1() {
    Estimator estimator;
    GuiDriver::show_active(&estimator);
    // No help window exists until the guide is first asked for.
    QVERIFY(!estimator.help_window());

    // The guide comes up as a window of its own, in front.
    estimator.action(Command::UserGuide)->trigger();
    QVERIFY(estimator.help_window());
    // Waiting for the help window to become active shows that it came up in front of the main
    // window.
    QVERIFY(QTest::qWaitForWindowActive(estimator.help_window()));
    estimator.help_window()->close();

    // The main window is made active again so that the toolbar click reaches it and the help
    // window has to come forward again.
    GuiDriver::show_active(&estimator);
    QTest::mouseClick(GuiDriver::find_in<QToolButton>(&estimator, QStringLiteral("Help")),
                      Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(estimator.help_window()));
    estimator.help_window()->close();

    // F1 from inside a child window.
    estimator.set_window_opener(Command::Holidays,
                                stand_in(QStringLiteral("Maintain Holidays"), OpenMode::Single));
    auto* window = static_cast<StandIn*>(estimator.run(Command::Holidays));
    GuiDriver::show_active(&estimator);
    // With focus in a child's box, the F1 press starts inside the child window and must still
    // reach the UserGuide shortcut.
    window->box->setFocus();
    QTRY_VERIFY(window->box->hasFocus());
    GuiDriver::press(Qt::Key_F1, window->box);
    QTRY_VERIFY(estimator.help_window()->isVisible());
    QVERIFY(estimator.isVisible());
    // The fixture's message record stays empty: the main window shows no message box of its own
    // for the guide.
    QVERIFY(f_->messages.shown().isEmpty()); // a missing guide is the help window's business
}

void TestMainWindow::closingEndsTheProgram_data() {
    // Three ways to close: the Exit menu entry, the Stop toolbar button and the window's close
    // box.
    QTest::addColumn<QString>("how");
    QTest::newRow("E&xit") << "menu";
    QTest::newRow("Stop button") << "button";
    QTest::newRow("close box") << "close";
}

// A child window and the guide are opened first, so ending the program has to take them down as
// well.
void TestMainWindow::closingEndsTheProgram() {
    QFETCH(QString, how);
    Estimator estimator;
    estimator.set_window_opener(Command::CostItems,
                                stand_in(QStringLiteral("Maintain Cost Items"), OpenMode::Single));
    GuiDriver::show_active(&estimator);
    auto* window = static_cast<StandIn*>(estimator.run(Command::CostItems));
    estimator.run(Command::UserGuide);

    // The close runs from a zero timer once exec has started the event loop, so the quit reaches a
    // loop that is running.
    QTimer::singleShot(0, this, [&] {
        if (how == QLatin1String("menu"))
            estimator.action(Command::Exit)->trigger();
        else if (how == QLatin1String("button"))
            QTest::mouseClick(GuiDriver::find_in<QToolButton>(&estimator, QStringLiteral("Stop")),
                              Qt::LeftButton);
        else
            estimator.close();
    });
    // A guard so that a program that does not end fails instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    // Exit code 99 marks a guard timeout, which the comparison with 0 below reports as a failure.
    connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(99); });
    guard.start(20000);
    // exec returns when the program quits, and 0 means it ended normally rather than through the
    // guard.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!estimator.isVisible());
    QVERIFY(!estimator.help_window()->isVisible());
    // closes stays at zero: ending the program sends no close event to each child window.
    QCOMPARE(window->closes, 0); // child windows are not closed one by one
}

// QTEST_MAIN generates main with a QApplication, which widgets need, and runs the private slots in
// declaration order.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
