#pragma once

class QWidget;

namespace quorva {

// What a window may ask of the main window that hosts it: to show a further working window inside
// it, and an owner for the program's top-level windows (report previews, the folder chooser),
// which close with the main window. A window receives its host when it is made; it never looks
// for it through its parents.
class WindowHost {
public:
    virtual ~WindowHost() = default;

    // Shows a window as a child window inside the main window, which takes ownership.
    virtual void show_child_window(QWidget* window, bool maximised) = 0;

    // The owner of the program's top-level windows.
    virtual QWidget* top_level_owner() = 0;
};

} // namespace quorva
