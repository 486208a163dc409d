/*
 * A file-local pointer holds the installed chooser; current() falls back to a static chooser whose
 * save_file always returns empty text, which callers read as cancelled.
 */
#include "common/file_chooser.h"

namespace quorva {

namespace {

class CancellingChooser final : public FileChooser {
public:
    QString save_file(const QString&, const QString&, const QString&) override { return {}; }
};

FileChooser* installed = nullptr;

} // namespace

FileChooser& FileChooser::current() {
    static CancellingChooser fallback;
    return installed ? *installed : fallback;
}

void FileChooser::install(FileChooser* chooser) {
    installed = chooser;
}

} // namespace quorva
