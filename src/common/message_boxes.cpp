/*
 * Implements Messages with modal QMessageBox dialogs over the active window; each call blocks
 * until the box is closed.
 */
#include "common/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace quorva {

namespace {
// The dialog's parent is the active window.
int show_box(QMessageBox::Icon icon, const QString& title, const QString& text,
             QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, title, text, buttons, QApplication::activeWindow());
    // Plain text format keeps characters such as '<' in the text from being taken as rich-text
    // markup.
    box.setTextFormat(Qt::PlainText);
    // exec returns the pressed button, which ask_ok_cancel compares against Ok.
    return box.exec();
}
} // namespace

void MessageBoxes::information(const QString& title, const QString& text) {
    show_box(QMessageBox::Information, title, text, QMessageBox::Ok);
}

void MessageBoxes::plain(const QString& title, const QString& text) {
    show_box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
}

void MessageBoxes::warning(const QString& title, const QString& text) {
    show_box(QMessageBox::Warning, title, text, QMessageBox::Ok);
}

bool MessageBoxes::ask_ok_cancel(const QString& title, const QString& text) {
    // Only the Ok button gives true; Cancel or any other result gives false.
    return show_box(QMessageBox::NoIcon, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

} // namespace quorva
