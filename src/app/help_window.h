#pragma once

#include <QWidget>

class QTextBrowser;

namespace quorva {

// Quorva's help window: the user guide, QUORVA.html in the application folder, in a browser of
// its own. When the guide is missing it says so; nothing else is affected.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner = nullptr);

    // Loads the guide afresh and shows its contents, the top of the page.
    void show_contents();
    // Whether the last show_contents() found the guide.
    bool found_guide() const { return found_; }

    QTextBrowser* txtGuide = nullptr;

private:
    bool found_ = false;
};

} // namespace quorva
