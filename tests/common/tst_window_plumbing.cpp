// The keys, default buttons, focus selection and control factories that every window is built
// from.
#include "common/box_behaviour.h"
#include "common/controls.h"
#include "common/window_activation.h"
#include "common/window_keys.h"
#include "support/gui_driver.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace quorva;

namespace {

// Records the buttons pressed, by objectName, in order.
class Presses : public QObject {
public:
    // Appends the button's objectName on each click, so names lists the presses in order,
    // including repeats.
    void watch(QPushButton* button) {
        connect(button, &QPushButton::clicked, this,
                [this, button] { names << button->objectName(); });
    }
    QStringList names;
};

// A window that behaves like a dialog: two boxes, a multi-line box, Save (the default), Delete and
// Close, laid out as windows lay them out. With a cancel button given, Esc presses Close.
class DialogWindow : public QWidget {
public:
    // Each control is made as a child of the window and laid out in tab order. Save is made the
    // default, and Close becomes the Esc button only when withCancel is set.
    explicit DialogWindow(bool withCancel) {
        name = make_box(QStringLiteral("name"), 0, this);
        other = make_box(QStringLiteral("other"), 0, this);
        notes = new QPlainTextEdit(this);
        notes->setObjectName(QStringLiteral("notes"));
        save = make_button(QStringLiteral("save"), QStringLiteral("&Save"), this);
        remove = make_button(QStringLiteral("remove"), QStringLiteral("&Delete"), this);
        close = make_button(QStringLiteral("close"), QStringLiteral("&Close"), this);
        auto* layout = new QVBoxLayout(this);
        for (QWidget* control :
             std::initializer_list<QWidget*>{name, other, notes, save, remove, close})
            layout->addWidget(control);
        for (QPushButton* button : {save, remove, close})
            presses.watch(button);
        make_default(this, save);
        // With nullptr there is no cancel button, and the Esc rows expect Esc to press nothing.
        install_dialog_keys(this, withCancel ? close : nullptr);
    }

    QLineEdit* name;
    QLineEdit* other;
    QPlainTextEdit* notes;
    QPushButton* save;
    QPushButton* remove;
    QPushButton* close;
    // A plain member rather than a child object, so it lives and dies with the window.
    Presses presses;
};

// A page of a window with buttons of its own: a box and its default button.
struct Page {
    // The page gets its own default and its own dialog keys, so Enter inside it answers within the
    // page and not at the window that holds it.
    Page(QWidget* parent, const QString& prefix, Presses& presses) {
        widget = new QWidget(parent);
        widget->setObjectName(prefix);
        box = make_box(prefix + QStringLiteral("Box"), 0, widget);
        button = make_button(prefix + QStringLiteral("Save"), QStringLiteral("Save"), widget);
        auto* layout = new QVBoxLayout(widget);
        layout->addWidget(box);
        layout->addWidget(button);
        presses.watch(button);
        make_default(widget, button);
        install_dialog_keys(widget);
    }
    QWidget* widget;
    QLineEdit* box;
    QPushButton* button;
};

// Returns an empty string when no accessibility interface is found for the control.
QString accessible_name(QWidget* control) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(QAccessible::Name) : QString();
}

// The controls that an accessibility client finds labelling a control.
QList<QObject*> labels_of(QWidget* control) {
    QList<QObject*> found;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    if (!face)
        return found;
    for (const auto& [other, relation] : face->relations(QAccessible::Label))
        if (other)
            found << other->object();
    return found;
}

} // namespace

class TestWindowPlumbing : public QObject {
    Q_OBJECT
private slots:
    void enterAndEsc_data();
    void enterAndEsc();
    void enterInAMultiLineBoxStartsALine();
    void enterStaysWithinItsScope();
    void defaultFollowsTheFocusedBox();
    void focusSelects_data();
    void focusSelects();
    void labelsNameTheirControls();
    void listButtonsAreNamedByTheirTooltips();
    void nameBoxFiltersKeysAndSelectsOnFocus();
    void activationRunsWhenTheWindowComesForward();
};

void TestWindowPlumbing::enterAndEsc_data() {
    QTest::addColumn<bool>("withCancel");
    QTest::addColumn<QString>("focus");  // objectName of the focused control
    QTest::addColumn<QString>("change"); // "", "disable" or "hide" a button before the key
    QTest::addColumn<QString>("changed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("pressed");
    // Key_Return is the main Enter key; the keypad Enter is Qt::Key_Enter, tried in its own row.
    const int enter = Qt::Key_Return;
    const int esc = Qt::Key_Escape;
    QTest::newRow("Enter in a box presses the default") << false << "name"
                                                        << ""
                                                        << "" << enter << QStringList{"save"};
    QTest::newRow("keypad Enter too") << false << "other"
                                      << ""
                                      << "" << int(Qt::Key_Enter) << QStringList{"save"};
    QTest::newRow("Enter on a focused button presses it") << false << "remove"
                                                          << ""
                                                          << "" << enter << QStringList{"remove"};
    // Enter must press a focused default only once, not once as the focused button and again as
    // the default.
    QTest::newRow("Enter on the focused default presses it once")
        << false << "save"
        << ""
        << "" << enter << QStringList{"save"};
    // A disabled or hidden default is not replaced by another button: Enter presses nothing.
    QTest::newRow("disabled default: nothing") << false << "name"
                                               << "disable"
                                               << "save" << enter << QStringList{};
    QTest::newRow("hidden default: nothing") << false << "name"
                                             << "hide"
                                             << "save" << enter << QStringList{};
    QTest::newRow("Esc with a cancel button presses it") << true << "name"
                                                         << ""
                                                         << "" << esc << QStringList{"close"};
    // Esc goes to the cancel button even while a different button has the focus.
    QTest::newRow("Esc on another focused button presses the cancel button")
        << true << "remove"
        << ""
        << "" << esc << QStringList{"close"};
    QTest::newRow("Esc without a cancel button: nothing") << false << "name"
                                                          << ""
                                                          << "" << esc << QStringList{};
    QTest::newRow("Esc with a disabled cancel button: nothing") << true << "name"
                                                                << "disable"
                                                                << "close" << esc << QStringList{};
    QTest::newRow("Esc with a hidden cancel button: nothing") << true << "name"
                                                              << "hide"
                                                              << "close" << esc << QStringList{};
}

void TestWindowPlumbing::enterAndEsc() {
    QFETCH(bool, withCancel);
    QFETCH(QString, focus);
    QFETCH(QString, change);
    QFETCH(QString, changed);
    QFETCH(int, key);
    QFETCH(QStringList, pressed);
    DialogWindow window(withCancel);
    GuiDriver driver(&window);
    // Keys reach only the active window, so the test checks that it became active before going on.
    GuiDriver::show_active(&window);
    QVERIFY(window.isActiveWindow());
    // The button named in the row is changed after showing, just before the key is pressed.
    if (change == QLatin1String("disable"))
        driver.button(changed)->setEnabled(false);
    else if (change == QLatin1String("hide"))
        driver.button(changed)->hide();
    driver.find(focus)->setFocus();
    // Checking the focus first keeps a focus problem from being read as wrong key handling.
    QCOMPARE(GuiDriver::focused_name(), focus);

    GuiDriver::press(Qt::Key(key));
    QCOMPARE(window.presses.names, pressed);
    // Esc only presses the cancel button. Closing the window is left to that button, and here its
    // click only records a name.
    QVERIFY(window.isVisible()); // Esc never closes the window by itself
}

// In a multi-line box Enter starts a new line and presses no button, not even the default.
void TestWindowPlumbing::enterInAMultiLineBoxStartsALine() {
    DialogWindow window(true);
    GuiDriver::show_active(&window);
    window.notes->setFocus();
    QTest::keyClicks(window.notes, QStringLiteral("1 High Street"));
    GuiDriver::press(Qt::Key_Return);
    QTest::keyClicks(window.notes, QStringLiteral("Market Town"));
    QCOMPARE(window.notes->toPlainText(), QStringLiteral("1 High Street\nMarket Town"));
    QVERIFY(window.presses.names.isEmpty());
}

void TestWindowPlumbing::enterStaysWithinItsScope() {
    // A window with Save of its own holds two pages with their own defaults, made before the
    // window's buttons as a window's tabs are.
    Presses presses;
    QWidget window;
    // The pages are made before the window's own box and Save, and each page installs its keys on
    // its own widget.
    Page first(&window, QStringLiteral("first"), presses);
    Page second(&window, QStringLiteral("second"), presses);
    QLineEdit* box = make_box(QStringLiteral("box"), 0, &window);
    QPushButton* save = make_button(QStringLiteral("save"), QStringLiteral("Save"), &window);
    presses.watch(save);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* control :
         {first.widget, second.widget, static_cast<QWidget*>(box), static_cast<QWidget*>(save)})
        layout->addWidget(control);
    make_default(&window, save);
    install_dialog_keys(&window);
    GuiDriver::show_active(&window);
    QVERIFY(window.isActiveWindow());

    // Each page's default answers Enter in its own boxes, and makes no other page's button the
    // default.
    QVERIFY(first.button->isDefault());
    QVERIFY(second.button->isDefault());
    GuiDriver::press(Qt::Key_Return, first.box);
    GuiDriver::press(Qt::Key_Return, second.box);
    QCOMPARE(presses.names, (QStringList{"firstSave", "secondSave"}));

    // A key that reaches a page while a button of another page has the focus presses the page's
    // own default.
    presses.names.clear();
    // Focus sits on the second page's button while Enter is sent to the first page's widget; the
    // first page's own default must answer.
    second.button->setFocus();
    QCOMPARE(GuiDriver::focused(), second.button);
    GuiDriver::press(Qt::Key_Return, first.widget);
    QCOMPARE(presses.names, QStringList{"firstSave"});

    // Enter in the window's own box presses the window's default, never a page's.
    presses.names.clear();
    box->setFocus();
    GuiDriver::press(Qt::Key_Return, box);
    QCOMPARE(presses.names, QStringList{"save"});
}

// Each box is linked to its button through make_default_while_focused, and the default moves
// whenever the focus changes. The trace: Enter in newName presses saveNew; after Tab, Enter in
// copyName presses saveCopy; plain has no button, so Enter there still presses saveCopy; and a
// click back into newName restores saveNew.
void TestWindowPlumbing::defaultFollowsTheFocusedBox() {
    // Two boxes, each with the button that Enter presses while it has the focus.
    Presses presses;
    QWidget window;
    QLineEdit* newName = make_box(QStringLiteral("newName"), 0, &window);
    QLineEdit* copyName = make_box(QStringLiteral("copyName"), 0, &window);
    QLineEdit* plain = make_box(QStringLiteral("plain"), 0, &window);
    QPushButton* saveNew = make_button(QStringLiteral("saveNew"), QStringLiteral("OK"), &window);
    QPushButton* saveCopy = make_button(QStringLiteral("saveCopy"), QStringLiteral("OK"), &window);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* control :
         std::initializer_list<QWidget*>{newName, copyName, plain, saveNew, saveCopy})
        layout->addWidget(control);
    presses.watch(saveNew);
    presses.watch(saveCopy);
    make_default_while_focused(&window, newName, saveNew);
    make_default_while_focused(&window, copyName, saveCopy);
    install_dialog_keys(&window);
    GuiDriver::show_active(&window);
    QVERIFY(window.isActiveWindow());

    newName->setFocus();
    QVERIFY(saveNew->isDefault());
    QVERIFY(!saveCopy->isDefault());
    // The Enter presses are checked together at the end, as the list saveNew, saveCopy, saveCopy,
    // saveNew.
    GuiDriver::press(Qt::Key_Return);

    // Tab moves on to the other box, and the default with it.
    GuiDriver::press(Qt::Key_Tab);
    QCOMPARE(GuiDriver::focused(), copyName);
    QVERIFY(saveCopy->isDefault());
    QVERIFY(!saveNew->isDefault());
    GuiDriver::press(Qt::Key_Return);

    // A box without a button of its own keeps the default of the box focused last.
    GuiDriver::press(Qt::Key_Tab);
    QCOMPARE(GuiDriver::focused(), plain);
    GuiDriver::press(Qt::Key_Return);

    // A click into the first box brings its button back.
    QTest::mouseClick(newName, Qt::LeftButton);
    QCOMPARE(GuiDriver::focused(), newName);
    QVERIFY(saveNew->isDefault());
    QVERIFY(!saveCopy->isDefault());
    GuiDriver::press(Qt::Key_Return);
    QCOMPARE(presses.names, (QStringList{"saveNew", "saveCopy", "saveCopy", "saveNew"}));
}

// Trimmed selection covers as many characters as the trimmed text has, counted from the start. "
// 12 " trims to "12", two characters, so " 1" is selected. Text of only blanks trims to nothing,
// so no selection is made and selectionStart is -1.
void TestWindowPlumbing::focusSelects_data() {
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<QString>("selected");
    QTest::newRow("all, keyboard") << false << "replace me" << false << "replace me";
    QTest::newRow("all, mouse") << false << "replace me" << true << "replace me";
    QTest::newRow("all, blanks included") << false << "12  " << false << "12  ";
    QTest::newRow("trimmed, keyboard") << true << "Core   " << false << "Core";
    QTest::newRow("trimmed, mouse") << true << "Core   " << true << "Core";
    QTest::newRow("trimmed counts from the start") << true << " 12 " << false << " 1";
    QTest::newRow("trimmed, only blanks: nothing") << true << "   " << true << "";
}

void TestWindowPlumbing::focusSelects() {
    QFETCH(bool, trimmed);
    QFETCH(QString, text);
    QFETCH(bool, byMouse);
    QFETCH(QString, selected);
    QWidget window;
    QLineEdit* before = make_box(QStringLiteral("before"), 0, &window);
    QLineEdit* box = make_box(QStringLiteral("box"), 0, &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(box);
    box->setText(text);
    if (trimmed)
        select_trimmed_on_focus(box);
    else
        select_all_on_focus(box);
    GuiDriver::show_active(&window);
    QVERIFY(window.isActiveWindow());
    // Focus starts in the other box and the cursor at 0, so the selection can come only from
    // gaining focus.
    before->setFocus();
    box->setCursorPosition(0);

    if (byMouse)
        // The click lands at the end of the text, where the cursor would go.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    else
        GuiDriver::press(Qt::Key_Tab);
    QCOMPARE(GuiDriver::focused(), box);
    // The selection stands once the click has placed the cursor.
    QTRY_COMPARE(box->selectedText(), selected);
    QCOMPARE(box->selectionStart(), selected.isEmpty() ? -1 : 0);
    // Events are processed once more and the selection is checked again, so nothing queued after
    // focus may undo it.
    QCoreApplication::processEvents();
    QCOMPARE(box->selectedText(), selected);

    // What is typed next replaces the selection.
    QTest::keyClicks(box, QStringLiteral("9"));
    // Only the selection is replaced: for " 12 " typing 9 over " 1" leaves "92 ".
    QCOMPARE(box->text(), QStringLiteral("9") + text.mid(selected.size()));
}

void TestWindowPlumbing::labelsNameTheirControls() {
    QWidget window;
    auto* form = new QFormLayout(&window);
    QLineEdit* box = make_box(QStringLiteral("txt_companyname"), 50, &window);
    QComboBox* list = make_combo(QStringLiteral("cmbprjtype"), false, &window);
    QDateEdit* picker = make_date_picker(QStringLiteral("DTPicker1"), &window);
    // add_labelled returns the label it adds, which must have the control as its buddy.
    QLabel* boxLabel = add_labelled(form, QStringLiteral("CompanyName"), box);
    QLabel* listLabel = add_labelled(form, QStringLiteral("Project &Type"), list);
    QLabel* pickerLabel = make_label(QStringLiteral("Start Date"), picker, &window);
    form->addRow(pickerLabel, picker);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QList<std::pair<QLabel*, QWidget*>> pairs = {
        {boxLabel, box}, {listLabel, list}, {pickerLabel, picker}};
    for (const auto& [label, control] : pairs) {
        QCOMPARE(label->buddy(), control);
        // Besides the buddy, an accessibility client must find the label through the Label
        // relation.
        QVERIFY2(labels_of(control).contains(label), qPrintable(control->objectName()));
    }
    // A screen reader speaks the caption as the control's name, without the access key mark.
    QCOMPARE(accessible_name(box), QStringLiteral("CompanyName"));
    QCOMPARE(accessible_name(list), QStringLiteral("Project Type"));
    QCOMPARE(accessible_name(picker), QStringLiteral("Start Date"));

    // Alt and the marked letter reach the control.
    GuiDriver::show_active(&window);
    box->setFocus();
    // "Project &Type" marks T, so Alt+T moves the focus from the box to the list.
    QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
    QCOMPARE(GuiDriver::focused(), list);
}

// The buttons show a symbol as their text, so the tooltip supplies the name a screen reader
// speaks.
void TestWindowPlumbing::listButtonsAreNamedByTheirTooltips() {
    QWidget window;
    QPushButton* add = make_add_button(QStringLiteral("cmd_add"), QStringLiteral("Add"), &window);
    QPushButton* remove =
        make_remove_button(QStringLiteral("cmd_remove"), QStringLiteral("Remove"), &window);
    QCOMPARE(add->text(), QStringLiteral("\u25BC"));
    QCOMPARE(remove->text(), QStringLiteral("\u25B2"));
    QCOMPARE(add->toolTip(), QStringLiteral("Add"));
    QCOMPARE(remove->toolTip(), QStringLiteral("Remove"));
    QCOMPARE(accessible_name(add), QStringLiteral("Add"));
    QCOMPARE(accessible_name(remove), QStringLiteral("Remove"));
}

// The name box combines the name key filter, a length limit and select-all on focus.
void TestWindowPlumbing::nameBoxFiltersKeysAndSelectsOnFocus() {
    QWidget window;
    QLineEdit* other = make_box(QStringLiteral("other"), 0, &window);
    QLineEdit* name = make_name_box(QStringLiteral("Txt_prjname"), 10, &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(other);
    layout->addWidget(name);
    GuiDriver::show_active(&window);
    QVERIFY(window.isActiveWindow());

    GuiDriver::type(name, QStringLiteral("O'Brien; x-1.a/b_c"));
    // The apostrophe and semicolon are filtered out, leaving "OBrien x-1.a/b_c", which the limit
    // of 10 cuts to "OBrien x-1".
    QCOMPARE(name->text(), QStringLiteral("OBrien x-1")); // filtered, then cut at 10
    other->setFocus();
    GuiDriver::press(Qt::Key_Tab);
    QCOMPARE(GuiDriver::focused(), name);
    // Tabbing in from the other box selects the whole text.
    QTRY_COMPARE(name->selectedText(), QStringLiteral("OBrien x-1"));
}

void TestWindowPlumbing::activationRunsWhenTheWindowComesForward() {
    // As a top-level window.
    QWidget top;
    int topRuns = 0;
    // The callback runs once when the top-level window is shown active.
    on_window_activated(&top, [&] { ++topRuns; });
    GuiDriver::show_active(&top);
    QTRY_COMPARE(topRuns, 1);

    // As a child window of a main window, each time the user brings it forward.
    QMdiArea area;
    area.resize(600, 400);
    auto* watched = new QWidget;
    auto* other = new QWidget;
    int childRuns = 0;
    on_window_activated(watched, [&] { ++childRuns; });
    // The watched widget sits inside an MDI frame, and activating that frame counts as bringing it
    // forward.
    QMdiSubWindow* watchedFrame = area.addSubWindow(watched);
    QMdiSubWindow* otherFrame = area.addSubWindow(other);
    GuiDriver::show_active(&area);
    watchedFrame->show();
    otherFrame->show();
    area.setActiveSubWindow(watchedFrame);
    QTRY_COMPARE(childRuns, 1);
    // Leaving for the other window and coming back runs the callback again, bringing the count to
    // 2.
    area.setActiveSubWindow(otherFrame);
    area.setActiveSubWindow(watchedFrame);
    QTRY_COMPARE(childRuns, 2);

    // Brought forward and left again before the focus settled: the window is no longer active.
    area.setActiveSubWindow(otherFrame);
    area.setActiveSubWindow(watchedFrame);
    area.setActiveSubWindow(otherFrame);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(childRuns, 2);
    // The child windows' activations never run the top-level window's callback.
    QCOMPARE(topRuns, 1);
}

QTEST_MAIN(TestWindowPlumbing)
#include "tst_window_plumbing.moc"
