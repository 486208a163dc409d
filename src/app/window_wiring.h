#pragma once

namespace quorva {

class Estimator;

// Wires every command of the main window whose window exists to that window.
void wire_windows(Estimator& estimator);

} // namespace quorva
