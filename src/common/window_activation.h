#pragma once

#include <functional>

class QWidget;

namespace quorva {

// Runs `activated` each time `window` becomes the active window: as a top-level window, or as the
// child window of the main window that the user brings forward. It runs once the window system has
// placed the focus itself, and only if the window is still active and visible by then.
void on_window_activated(QWidget* window, std::function<void()> activated);

} // namespace quorva
