/*
 * Implements the entry-box behaviours as event filters and signal connections attached to a
 * QLineEdit. Key filters veto single typed characters, a focus filter selects text, and two
 * dynamic properties on the box record that a length guard or a typing limit is already in place,
 * so repeated calls add no second connection. Each filter object is a child of its box and is
 * deleted with it.
 */
#include "common/box_behaviour.h"

#include "common/key_filters.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <algorithm>

namespace quorva {

namespace {

class KeyFilterObject final : public QObject {
public:
    KeyFilterObject(QLineEdit* edit, KeyFilter filter)
        : QObject(edit), edit_(edit), filter_(std::move(filter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only key presses sent to its own box are judged; keys held with Ctrl, Alt or Meta pass
        // as shortcuts.
        if (watched != edit_ || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        // -1 means the key is not judged: Backspace maps to kBackspace, and printable text (or
        // text of more than one unit) maps to its first character's code, so a Tab, whose text is
        // not printable, passes untouched.
        int code = -1;
        if (key->key() == Qt::Key_Backspace)
            code = kBackspace;
        else if (key->text().size() > 1 || (key->text().size() == 1 && key->text().at(0).isPrint()))
            code = key->text().at(0).unicode(); // a composed character is judged by its first
        if (code < 0)
            return false;
        // The filter sees the text as it was before the key; returning true here swallows the key,
        // so a filter answer of false blocks it.
        return !filter_(code, edit_->text());
    }

private:
    QLineEdit* edit_;
    KeyFilter filter_;
};

// Selects part or all of a box's text when the box receives the focus.
class SelectOnFocus final : public QObject {
public:
    SelectOnFocus(QLineEdit* edit, bool trimmed) : QObject(edit), edit_(edit), trimmed_(trimmed) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == edit_ && event->type() == QEvent::FocusIn) {
            select(edit_, trimmed_);
            // A mouse click that gave the focus places the cursor afterwards; select again then.
            QPointer<QLineEdit> edit(edit_);
            const bool trimmed = trimmed_;
            QTimer::singleShot(0, edit_, [edit, trimmed] {
                if (edit && edit->hasFocus())
                    select(edit, trimmed);
            });
        }
        // Always false, so the box still handles its focus event normally.
        return false;
    }

private:
    static void select(QLineEdit* edit, bool trimmed) {
        // Trimmed selection starts at 0 and spans the trimmed length, so "Main   " selects its
        // four letters; with leading blanks, the selection starts in those blanks.
        if (trimmed)
            edit->setSelection(0, int(edit->text().trimmed().size()));
        else
            edit->selectAll();
    }

    QLineEdit* edit_;
    bool trimmed_;
};

} // namespace

void install_key_filter(QLineEdit* edit, KeyFilter filter) {
    edit->installEventFilter(new KeyFilterObject(edit, std::move(filter)));
}

void install_name_key_filter(QLineEdit* edit) {
    install_key_filter(edit, [](int key, const QString&) { return name_key_filter(key); });
}

void install_digit_key_filter(QLineEdit* edit) {
    install_key_filter(edit, [](int key, const QString&) { return digit_key_filter(key); });
}

void install_decimal_key_filter(QLineEdit* edit) {
    install_key_filter(edit,
                       [](int key, const QString& text) { return decimal_key_filter(key, text); });
}

void select_all_on_focus(QLineEdit* edit) {
    edit->installEventFilter(new SelectOnFocus(edit, false));
}

void select_trimmed_on_focus(QLineEdit* edit) {
    edit->installEventFilter(new SelectOnFocus(edit, true));
}

void limit_length(QLineEdit* edit, int maxLength) {
    edit->setMaxLength(maxLength);
    // The property marks a box already guarded; a second call only changes maxLength and skips
    // adding another textChanged connection.
    static const char* const kLimited = "quorva_limited_length";
    if (edit->property(kLimited).toBool())
        return;
    edit->setProperty(kLimited, true);
    // The box cuts at its limit by UTF-16 units; a cut through a surrogate pair leaves half a
    // character, which is dropped here.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        // Example: with a limit of 5, pasting an emoji after "abcd" leaves "abcd" plus a high
        // surrogate (5 units); the half character is chopped and the cursor clamped to 4.
        if (text.size() >= edit->maxLength() && !text.isEmpty() && text.back().isHighSurrogate()) {
            const int cursor = edit->cursorPosition();
            edit->setText(text.chopped(1));
            edit->setCursorPosition(std::min(cursor, int(text.size()) - 1));
        }
    });
}

void set_text_in_full(QLineEdit* edit, const QString& text) {
    static const char* const kTypingLimit = "quorva_typing_limit";
    // The first call records the box's own typing limit; later calls widen from that value, not
    // from a limit an earlier long text already widened.
    QVariant limit = edit->property(kTypingLimit);
    if (!limit.isValid()) {
        limit = edit->maxLength();
        edit->setProperty(kTypingLimit, limit);
        // Once the user's editing brings the text within the limit, the limit holds again.
        const int typingLimit = limit.toInt();
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, typingLimit](const QString& t) {
            if (t.size() <= typingLimit)
                edit->setMaxLength(typingLimit);
        });
    }
    // Example: with a limit of 10 and a stored text of 14 units, maxLength becomes 14 until an
    // edit brings the text to 10 units or fewer, when the textEdited handler restores 10.
    edit->setMaxLength(std::max(limit.toInt(), int(text.size())));
    edit->setText(text);
}

} // namespace quorva
