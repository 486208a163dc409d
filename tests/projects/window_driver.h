#pragma once

#include "projects/frm_addnew_project.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// Drives an Add New Project window as its user does: controls are found by their names.
class WindowDriver {
public:
    explicit WindowDriver(const QString& caption = quorva::Frm_AddNew_Project::kMenuCaption)
        : window(caption) {}

    // Shows the window and makes it the active one, as opening it in the program does.
    void open() {
        window.show();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }

    template <typename T = QWidget> T* get(const char* name) {
        auto* control = window.findChild<T*>(QLatin1String(name));
        if (!control)
            qFatal("No control named %s", name);
        return control;
    }
    QLineEdit* box(const char* name) { return get<QLineEdit>(name); }
    QPushButton* button(const char* name) { return get<QPushButton>(name); }
    QDateEdit* date(const char* name) { return get<QDateEdit>(name); }
    QComboBox* combo(const char* name) { return get<QComboBox>(name); }

    // Gives a box the focus (so that its text is selected) and types into it.
    void type(const char* name, const QString& text) {
        QLineEdit* edit = box(name);
        edit->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(edit, text);
    }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Clicks a tab of SSTab_New.
    void choose_tab(int index) {
        QTabBar* bar = get<QTabWidget>("SSTab_New")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCoreApplication::processEvents();
    }

    QWidget* focus() const { return QApplication::focusWidget(); }

    quorva::Frm_AddNew_Project window;
};
