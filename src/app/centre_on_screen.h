#pragma once

class QWidget;

namespace quorva {

// Moves a top-level window to the centre of the available area of its screen.
void centre_on_screen(QWidget* window);

} // namespace quorva
