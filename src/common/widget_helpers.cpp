/*
 * Gives entry boxes their shared behaviour by attaching small event-filter objects to them and by
 * setting their properties. Each filter object is made a child of the box it watches, so it is
 * deleted with the box and needs no other owner. A key filter judges a typed key before the box
 * sees it and swallows the key when the filter refuses it. The focus filter selects the text
 * twice: at once, and again after pending events. set_text_in_full keeps the box's own typing
 * limit in a dynamic property, so that widening the limit for a long stored text can be undone
 * once the user shortens the text.
 */
#include "common/widget_helpers.h"

#include "common/key_filters.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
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
        if (watched != edit_ || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys held with Control, Alt or Meta are shortcuts and pass; Shift is not among these, so
        // shifted characters are still judged.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        // Keys that give no code stay at -1 and pass untouched: arrows, and Tab or Enter, whose
        // one-character text is not printable.
        int code = -1;
        if (key->key() == Qt::Key_Backspace)
            code = kBackspace;
        else if (key->text().size() == 1 && key->text().at(0).isPrint())
            code = key->text().at(0).unicode();
        else if (key->text().size() > 1)
            code = key->text().at(0).unicode(); // a composed character: judged by its first
        if (code < 0)
            return false;
        // Returning true swallows the key, so a refused character never reaches the box.
        return !filter_(code, edit_->text());
    }

private:
    QLineEdit* edit_;
    KeyFilter filter_;
};

class SelectAllObject final : public QObject {
public:
    explicit SelectAllObject(QLineEdit* edit) : QObject(edit), edit_(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == edit_ && event->type() == QEvent::FocusIn) {
            edit_->selectAll();
            // A mouse click that gave the focus would place the cursor after this; select again
            // once it has.
            QPointer<QLineEdit> edit(edit_);
            // The box is the timer's context, and the QPointer and focus check skip the second
            // select when the box has gone or lost the focus by then.
            QTimer::singleShot(0, edit_, [edit] {
                if (edit && edit->hasFocus())
                    edit->selectAll();
            });
        }
        // The focus event is never swallowed, so the box still handles it as usual.
        return false;
    }

private:
    QLineEdit* edit_;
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
    edit->installEventFilter(new SelectAllObject(edit));
}

void set_text_in_full(QLineEdit* edit, const QString& text) {
    // The property holds the box's own typing limit. It is recorded on the first call only, so
    // later calls widen from that limit and not from a limit an earlier call widened.
    static const char* const kTypingLimit = "quorva_typing_limit";
    QVariant limit = edit->property(kTypingLimit);
    if (!limit.isValid()) {
        limit = edit->maxLength();
        edit->setProperty(kTypingLimit, limit);
        // Once the user's editing brings the text within the limit, the limit holds again.
        const int typingLimit = limit.toInt();
        // textEdited comes from user edits only, not from setText. E.g. a limit of 30 with a
        // stored text of 45 characters gives 45; an edit down to 28 characters restores 30, while
        // an edit to 40 keeps 45.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, typingLimit](const QString& t) {
            if (t.size() <= typingLimit)
                edit->setMaxLength(typingLimit);
        });
    }
    // The limit is widened before setText, which would otherwise cut the text to the old limit.
    edit->setMaxLength(std::max(limit.toInt(), int(text.size())));
    edit->setText(text);
}

QLabel* make_heading(const QString& text, QWidget* parent) {
    auto* heading = new QLabel(text, parent);
    // Plain text, so that characters in the heading are never read as markup.
    heading->setTextFormat(Qt::PlainText);
    heading->setAlignment(Qt::AlignCenter);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

void apply_sunken_buttons(QWidget* window) {
    const QString sheet = QStringLiteral(
        "QPushButton { border: 1px solid palette(mid); border-top-color: palette(dark);"
        " border-left-color: palette(dark); border-bottom-color: palette(light);"
        " border-right-color: palette(light); padding: 4px 12px; background: palette(button); }"
        "QPushButton:pressed { background: palette(midlight); }"
        "QPushButton:default { border-width: 2px; }"
        "QPushButton:focus { outline: 1px dotted palette(text); }");
    // The sheet is appended, so any sheet the window already has stays; the palette roles make the
    // edges follow the current palette.
    window->setStyleSheet(window->styleSheet() + sheet);
}

} // namespace quorva
