#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

struct zip;
struct zip_source;

// The ZIP package of a workbook, held in memory (libzip over a buffer).
namespace quorva::xlsx {

// A part of a package: its name inside the archive and its bytes.
using ZipPart = std::pair<QString, QByteArray>;

// Largest part this program unpacks (a guard against a damaged or hostile size field).
inline constexpr qint64 kMaxPartSize = 256LL * 1024 * 1024;

// An archive opened from bytes, whose parts can be read and replaced; save() gives the bytes of
// the changed archive. Parts that are not replaced are copied as they stand (still compressed).
class ZipPackage {
public:
    // Opens the archive; on failure error() says why.
    explicit ZipPackage(const QByteArray& bytes);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    bool is_open() const { return archive_ != nullptr; }
    const QString& error() const { return error_; }

    // The names of the parts in stored order.
    QList<QString> names() const;
    // Whether a part of that name is there (names compared without regard to letter case).
    bool contains(const QString& name) const;
    // The bytes of a part, or nothing (error() says why).
    std::optional<QByteArray> read(const QString& name);
    // Replaces the content of a part, keeping its name, time stamp and attributes.
    bool replace(const QString& name, QByteArray content);
    // The bytes of the archive with its replacements, or nothing (error() says why). The package
    // cannot be used afterwards.
    std::optional<QByteArray> save();

private:
    qint64 index_of(const QString& name) const;
    std::optional<QByteArray> read_index(qint64 index);

    QList<QByteArray> replacements_; // kept alive until the archive is written
    zip* archive_ = nullptr;
    zip_source* source_ = nullptr;
    QString error_;
};

// A new archive holding the parts in the given order, or nothing when it cannot be made.
std::optional<QByteArray> zip_parts(const QList<ZipPart>& parts);

// Every part of an archive in stored order, or nothing when the bytes are not a readable archive.
std::optional<QList<ZipPart>> unzip_parts(const QByteArray& bytes);

} // namespace quorva::xlsx
