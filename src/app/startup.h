#pragma once

#include <QObject>
#include <QPointer>

namespace quorva {

class frmSplash;
class LoginForm;

// Runs the start of the program: the splash, then, when its timer fires, the login window.
// The program connects admitted() to the opening of its main window and cancelled() to its end.
class Startup : public QObject {
    Q_OBJECT
public:
    explicit Startup(QObject* parent = nullptr);
    ~Startup() override;

    // Shows the splash; the login follows on its own.
    void start();

    frmSplash* splash() const; // while it is open
    LoginForm* login() const;  // while it is open

signals:
    // The user logged in. Emitted while the login window is still shown: open the main window
    // directly in the connected slot.
    void admitted();
    // The user cancelled the login or closed its window: end the program.
    void cancelled();

private:
    void show_login();

    QPointer<frmSplash> splash_;
    QPointer<LoginForm> login_;
};

} // namespace quorva
