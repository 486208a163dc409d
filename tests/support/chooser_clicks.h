#pragma once

#include <QFileSystemModel>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTreeView>

// Clicks in a folder chooser as a user does.

// Clicks a folder of the tree: opens the folders above it, brings it into view and clicks it.
inline void click_folder(QTreeView* tree, const QString& path) {
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(tree->model());
    auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
    const QModelIndex index = proxy->mapFromSource(files->index(path));
    QVERIFY2(index.isValid(), qPrintable(QStringLiteral("the tree does not show ") + path));
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        tree->expand(above);
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
}

// Clicks a file of the file list, which must show the file in the folder it lists.
inline void click_file(QListView* list, const QString& path) {
    auto* files = qobject_cast<QFileSystemModel*>(list->model());
    const QModelIndex index = files->index(path);
    QVERIFY2(index.isValid() && index.parent() == list->rootIndex(),
             qPrintable(QStringLiteral("the list does not show ") + path));
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}
