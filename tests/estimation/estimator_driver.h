#pragma once

// Drives the function point estimate window as a user does: a fresh database, scripted message
// boxes, the window on screen and active, and helpers that type, choose, click and read.
#include "estimation/component_list_tab.h"
#include "estimation/entry_tab.h"
#include "estimation/frm_estimators.h"
#include "estimation/summary_frame.h"
#include "estimation/vaf_tab.h"
#include "support/scripted_messages.h"
#include "support/test_app_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>

class EstimatorDriver {
public:
    TestAppFolder folder;
    ScriptedMessages messages;
    std::unique_ptr<quorva::Frm_Estimators> window;

    // A project row as the project windows write it.
    void add_project(const QString& id, const QString& name, const QVariant& productivity = {}) {
        folder.exec(QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                                   "fqm_et_est_tech, fqm_xv_productivity) values (?, ?, ?, ?)"),
                    {id, name, QStringLiteral("Function Points"), productivity});
    }

    // A component row as an earlier save would have left it.
    void add_component(const QString& project, const QString& module, const QString& name,
                       const QString& type, const QString& complexity, int ftrs = 1, int dets = 1) {
        folder.exec(QStringLiteral("insert into tqmxv_component (fqm_xv_projectid, fqm_xv_module, "
                                   "fqm_xv_comp_desc, fqm_xv_comp_type, fqm_xv_comp_complexity, "
                                   "fqm_xv_ftrs, fqm_xv_dets) values (?, ?, ?, ?, ?, ?, ?)"),
                    {project, module, name, type, complexity, ftrs, dets});
    }

    // Opens the window (which loads itself) and makes it the active window.
    void open() {
        window = std::make_unique<quorva::Frm_Estimators>();
        window->resize(1000, 750);
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    template <typename T> T* find(const QString& name) const {
        T* child = window->findChild<T*>(name);
        if (!child)
            qFatal("No control named %s", qPrintable(name));
        return child;
    }
    QLineEdit* box(const QString& name) const { return find<QLineEdit>(name); }
    QComboBox* combo(const QString& name) const { return find<QComboBox>(name); }
    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }
    QTreeWidget* list(const QString& name) const { return find<QTreeWidget>(name); }
    QTabWidget* tabs() const { return find<QTabWidget>(QStringLiteral("SSTab1")); }
    QString text(const QString& boxName) const { return box(boxName)->text(); }

    // Replaces a box's text by typing, as a user who selected it would.
    static void type_into(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void type(const QString& boxName, const QString& text) const { type_into(box(boxName), text); }

    // Chooses an entry of a drop-down list with the arrow keys.
    static void choose(QComboBox* list, const QString& entry) {
        const int target = list->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(target >= 0, qPrintable(QStringLiteral("no entry ") + entry));
        list->setFocus();
        for (int step = 0; step < list->count() && list->currentIndex() != target; ++step)
            QTest::keyClick(list, target > list->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(list->currentIndex(), target);
    }
    void choose(const QString& listName, const QString& entry) const {
        choose(combo(listName), entry);
    }

    void click(const QString& buttonName) const {
        QTest::mouseClick(button(buttonName), Qt::LeftButton);
    }

    // Clicks a tab of SSTab1.
    void show_tab(int index) const {
        QTabBar* bar = tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCOMPARE(tabs()->currentIndex(), index);
    }

    // Types a whole component into the entry frame and presses "Save".
    void enter_component(const QString& module, const QString& name, const QString& type,
                         const QString& ftrs, const QString& dets) const {
        QLineEdit* moduleBox = combo(QStringLiteral("cmb_module_name"))->lineEdit();
        type_into(moduleBox, module);
        this->type(QStringLiteral("Txt_comp_Desc"), name);
        choose(QStringLiteral("cbo_comp_Type"), type);
        this->type(QStringLiteral("txt_ftrs"), ftrs);
        this->type(QStringLiteral("txt_dets"), dets);
        click(QStringLiteral("Cmd_Save"));
    }

    // The texts of a list's rows, one string per row with the columns joined by "|".
    QStringList rows(const QString& listName) const {
        QStringList result;
        QTreeWidget* tree = list(listName);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QStringList columns;
            for (int c = 0; c < tree->columnCount(); ++c)
                columns << tree->topLevelItem(i)->text(c);
            result << columns.join(u'|');
        }
        return result;
    }

    void double_click_row(const QString& listName, int row) const {
        QTreeWidget* tree = list(listName);
        QTreeWidgetItem* item = tree->topLevelItem(row);
        QVERIFY(item);
        const QPoint at = tree->visualItemRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }

    QWidget* focused() const { return QApplication::focusWidget(); }
};
