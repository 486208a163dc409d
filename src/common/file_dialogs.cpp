/*
 * Shows the platform's save dialog over the active window and returns the chosen path, empty when
 * cancelled.
 */
#include "common/file_dialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace quorva {

QString FileDialogs::save_file(const QString& title, const QString& suggested,
                               const QString& filter) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, suggested, filter);
}

} // namespace quorva
