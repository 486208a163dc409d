#pragma once

#include <QString>

// Where paths lead on the file system.
namespace quorva {

// Where a path leads once every symbolic link in it is followed, absolute and without "." or "..".
// A link that points nowhere leads to the path it names.
QString resolved_path(const QString& path);

// Whether two paths name one file: they lead to the same place, or name the same device and inode
// (a hard link).
bool same_file(const QString& first, const QString& second);

} // namespace quorva
