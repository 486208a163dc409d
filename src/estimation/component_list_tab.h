#pragma once

#include "estimation/estimate_store.h"

#include <QWidget>

class QLabel;
class QTreeWidget;

namespace quorva {

// One tab listing a project's components of one type: a heading and a list with the running
// number, the module, the component and its complexity. A double click on a row asks for that
// component to be loaded.
class ComponentListTab : public QWidget {
    Q_OBJECT
public:
    // heading: the tab's heading; listName: the list's name; columns: its four headers.
    ComponentListTab(const QString& heading, const QString& listName, const QStringList& columns,
                     QWidget* parent = nullptr);

    // Replaces the rows with the components given, numbered from 1 in the order given.
    void fill(const QList<ListedComponent>& components);

    QLabel* heading = nullptr;
    QTreeWidget* list = nullptr;

signals:
    // A row was double-clicked while a row was selected: its module and component texts.
    void component_chosen(const QString& module, const QString& name);
};

} // namespace quorva
