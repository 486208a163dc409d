#pragma once

#include <QString>

// The one seam through which every message box of the system goes. The program installs boxes on
// screen; tests install a scripted double that records what was shown and answers questions.
namespace quorva {

class Messages {
public:
    virtual ~Messages() = default;

    // A message with the information icon and an OK button.
    virtual void information(const QString& title, const QString& text) = 0;
    // A message with no icon and an OK button.
    virtual void plain(const QString& title, const QString& text) = 0;
    // A warning (a failed file or database operation) with an OK button.
    virtual void warning(const QString& title, const QString& text) = 0;
    // A question with OK and Cancel and no icon; true only when the user chose OK.
    virtual bool ask_ok_cancel(const QString& title, const QString& text) = 0;

    // The messages in force. Until one is installed, messages go to the debug log and questions
    // are answered Cancel.
    static Messages& current();
    // Installs messages (not owned); nullptr restores the default.
    static void install(Messages* messages);
};

// The application's title, used on its own message boxes.
inline const QString kAppTitle = QStringLiteral("Quorva");
// The title of the validation messages that do not carry the application's title.
inline const QString kInformationTitle = QStringLiteral("Information");

// A failed operation told in a warning titled "Quorva": what failed, a blank line, and the reason
// the system or the database gave.
void warn_failure(const QString& what, const QString& reason);

} // namespace quorva
