/*
 * Gives dialog-like windows their Enter and Esc handling and keeps one default button per scope. A
 * scope is a widget marked by a dynamic property. buttons_of assigns each button to its nearest
 * marked ancestor, so nested tabs with keys of their own keep their buttons apart. DialogKeys
 * filters key presses that reach the scope and clicks the matching button; make_default and
 * DefaultWhileFocused change which button Enter falls back to.
 */
#include "common/window_keys.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QVariant>

namespace quorva {

namespace {

// A button counts only when it exists, is shown and can be used; a null button never counts.
bool can_press(const QPushButton* button) {
    return button && button->isVisible() && button->isEnabled();
}

const char* const kScopeProperty = "quorva_dialog_keys_scope";

// The buttons of a scope: those whose nearest enclosing scope it is (a tab or page with keys of
// its own keeps its buttons to itself).
QList<QPushButton*> buttons_of(QWidget* scope) {
    QList<QPushButton*> buttons;
    for (QPushButton* button : scope->findChildren<QPushButton*>()) {
        QWidget* owner = button->parentWidget();
        // Walks up from the button and stops at the first scope-marked widget; the button counts
        // only if that widget is this scope itself.
        while (owner && owner != scope && !owner->property(kScopeProperty).toBool())
            owner = owner->parentWidget();
        if (owner == scope)
            buttons.append(button);
    }
    return buttons;
}

QPushButton* default_button(QWidget* scope) {
    for (QPushButton* button : buttons_of(scope))
        if (button->isDefault() && can_press(button))
            return button;
    return nullptr;
}

class DialogKeys final : public QObject {
public:
    DialogKeys(QWidget* scope, QPushButton* cancel)
        : QObject(scope), scope_(scope), cancel_(cancel) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != scope_ || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Any modifier other than the keypad one lets the key pass, so keypad Enter still works
        // but Shift+Enter does not.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            // A focused button outside the scope, or one that cannot be pressed, gives way to the
            // default.
            QPushButton* target = focused && scope_->isAncestorOf(focused) && can_press(focused)
                                      ? focused
                                      : default_button(scope_);
            // With no button to press, the key passes on.
            if (!target)
                return false;
            target->click();
            return true;
        }
        if (key->key() == Qt::Key_Escape && can_press(cancel_)) {
            cancel_->click();
            return true;
        }
        return false;
    }

private:
    QWidget* scope_;
    // A QPointer, so a deleted cancel button reads as null and Esc then passes.
    QPointer<QPushButton> cancel_;
};

class DefaultWhileFocused final : public QObject {
public:
    DefaultWhileFocused(QWidget* scope, QWidget* box, QPushButton* button)
        : QObject(box), scope_(scope), box_(box), button_(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Scope and button are QPointers, so once either is deleted the filter does nothing; the
        // box owns the filter.
        if (watched == box_ && event->type() == QEvent::FocusIn && scope_ && button_)
            make_default(scope_, button_);
        return false;
    }

private:
    QPointer<QWidget> scope_;
    QWidget* box_;
    QPointer<QPushButton> button_;
};

} // namespace

void install_dialog_keys(QWidget* scope, QPushButton* cancel) {
    scope->setProperty(kScopeProperty, true);
    scope->installEventFilter(new DialogKeys(scope, cancel));
}

void make_default(QWidget* scope, QPushButton* button) {
    // Every other button of the scope is cleared first, so a null button leaves the scope with no
    // default.
    for (QPushButton* other : buttons_of(scope))
        if (other != button)
            other->setDefault(false);
    if (button)
        button->setDefault(true);
}

void make_default_while_focused(QWidget* scope, QWidget* box, QPushButton* button) {
    box->installEventFilter(new DefaultWhileFocused(scope, box, button));
}

} // namespace quorva
