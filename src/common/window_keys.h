#pragma once

class QPushButton;
class QWidget;

// The keys of windows that behave like dialogs, and their default buttons.
namespace quorva {

// Within `scope` (a window, or the tab of a window that has its own buttons): Enter presses the
// focused button, otherwise the scope's default button (a visible, enabled QPushButton whose
// isDefault() is set); Esc presses `cancel` when one is given, which only windows with a cancel
// button have. Keys that a control uses itself (Enter in a multi-line box, keys of an open list)
// never reach the scope and keep their meaning.
void install_dialog_keys(QWidget* scope, QPushButton* cancel = nullptr);

// Makes `button` the default button of `scope`, and no other button of it.
void make_default(QWidget* scope, QPushButton* button);

// Makes `button` the default of `scope` each time `box` receives the focus.
void make_default_while_focused(QWidget* scope, QWidget* box, QPushButton* button);

} // namespace quorva
