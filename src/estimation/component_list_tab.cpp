/*
 * Builds a tab with a heading and a four-column report list. A double click is turned into
 * component_chosen, carrying the selected row's module and component texts. fill rebuilds all rows
 * each time it is called.
 */
#include "estimation/component_list_tab.h"

#include "common/controls.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorva {

ComponentListTab::ComponentListTab(const QString& headingText, const QString& listName,
                                   const QStringList& columns, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    heading = make_heading(headingText, this);
    layout->addWidget(heading);

    list = make_report_list(listName, columns, this);
    list->setToolTip(QStringLiteral("Double Click to Edit/Delete"));
    // Widths for the number, module and component columns; the complexity column keeps the list's
    // default width.
    list->setColumnWidth(0, 60);
    list->setColumnWidth(1, 200);
    list->setColumnWidth(2, 300);
    layout->addWidget(list);

    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] {
        // The first selected row is used, not the clicked item; with nothing selected nothing is
        // emitted. Columns 1 and 2 are where fill puts the module and the name.
        const QList<QTreeWidgetItem*> selected = list->selectedItems();
        if (selected.isEmpty())
            return;
        emit component_chosen(selected.first()->text(1), selected.first()->text(2));
    });
}

void ComponentListTab::fill(const QList<ListedComponent>& components) {
    list->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(components.size());
    int number = 0;
    // The pre-increment numbers the rows from 1, and all rows are added in one call after the
    // loop.
    for (const ListedComponent& component : components)
        rows.append(new QTreeWidgetItem(QStringList{QString::number(++number), component.module,
                                                    component.name, component.complexity}));
    list->addTopLevelItems(rows);
}

} // namespace quorva
