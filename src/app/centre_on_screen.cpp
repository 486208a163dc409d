/*
 * Moves a window, frame included, so that its centre meets the centre of its screen's usable area;
 * without a screen it stays put.
 */
#include "app/centre_on_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quorva {

void centre_on_screen(QWidget* window) {
    // Falls back to the primary screen for a window that has no screen yet.
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace quorva
