#pragma once

#include "common/messages.h"

// Message boxes on screen, parented to the active window.
namespace quorva {

class MessageBoxes final : public Messages {
public:
    void information(const QString& title, const QString& text) override;
    void plain(const QString& title, const QString& text) override;
    void warning(const QString& title, const QString& text) override;
    bool ask_ok_cancel(const QString& title, const QString& text) override;
};

} // namespace quorva
