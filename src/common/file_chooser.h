#pragma once

#include <QString>

// The one seam through which the program asks the user for a file to write. The program installs
// the file dialogs on screen; tests install a scripted double, so that no test ever blocks.
namespace quorva {

class FileChooser {
public:
    virtual ~FileChooser() = default;

    // Asks for a file to save to, proposing `suggested` (a path or a file name) and offering files
    // that match `filter` (for instance "PDF files (*.pdf)"). Returns the chosen path, or an empty
    // text when the user cancelled.
    virtual QString save_file(const QString& title, const QString& suggested,
                              const QString& filter) = 0;

    // The chooser in force. Until one is installed every question is answered "cancelled".
    static FileChooser& current();
    // Installs a chooser (not owned); nullptr restores the default.
    static void install(FileChooser* chooser);
};

} // namespace quorva
