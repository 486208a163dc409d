#pragma once

#include "common/file_chooser.h"

// File dialogs on screen, parented to the active window.
namespace quorva {

class FileDialogs final : public FileChooser {
public:
    QString save_file(const QString& title, const QString& suggested,
                      const QString& filter) override;
};

} // namespace quorva
