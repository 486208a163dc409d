#pragma once

#include "costing/cost_item_store.h"
#include "db/conclass.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorva {

// The window "Maintain Cost Items": the catalogue of cost items listed in stored order, with a
// description box and a unit cost box to add an item or change its unit cost, and a delete of the
// item selected in the list. It opens its own connection and fills its list as it is built.
class matls : public QWidget {
    Q_OBJECT
public:
    explicit matls(QWidget* parent = nullptr);

    // Refills the list from the catalogue, numbering the items from 1 in stored order.
    void fill_list();
    // The save button: stores the typed item, then refills the list and empties both boxes.
    void save_item();
    // The delete button: asks, deletes the selected item, then refills the list and empties both
    // boxes (after Cancel too). Without a selected item nothing happens.
    void delete_item();
    // A double-click on a listed item (or Enter on the selected one): copies it into the boxes, the
    // unit cost in the money form.
    void edit_item(QTreeWidgetItem* item);

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* cmb_matdesc = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* matrate = nullptr;
    QPushButton* savematl = nullptr;
    QPushButton* matlcancel = nullptr;
    QLabel* Label3 = nullptr;
    QTreeWidget* matlist1 = nullptr;

    static constexpr int kDescriptionLength = 50;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void load();
    bool connection_ready();
    void start_again();

    ConClass con_;
    CostItemStore store_{con_};
};

} // namespace quorva
