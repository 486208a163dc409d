/*
 * Wraps libzip over memory buffers so a workbook package is read and written without touching the
 * disk. ZipPackage copies the bytes into a buffer source that libzip owns, opens the archive on
 * it, and reads parts by name with a size cap. replace() deletes a part and adds it again from
 * bytes held in replacements_, so replacements must come before save(). save() closes the archive,
 * which writes it back into the same source, then reads the source out and frees everything.
 * zip_parts() builds a fresh archive the same way, and unzip_parts() reads every part through a
 * ZipPackage.
 */
#include "scheduling/xlsx_zip.h"

#include <cstdlib>
#include <cstring>
#include <zip.h>

namespace quorva::xlsx {

namespace {

// Time stamp of the parts of a new archive (2024-01-01), so that a package made twice from the
// same parts is the same file.
constexpr time_t kPartTime = 1704067200;

// Compression of a part this program writes: the fastest level, which still packs sheet XML to a
// tenth or less (a 2,000-row sheet compresses four times faster than at the default level, and
// comes out a fifth larger).
constexpr zip_uint32_t kDeflateLevel = 1;

// libzip reports errors in the local 8-bit encoding, so the text is converted from that rather
// than from UTF-8.
QString error_text(zip_error_t* error) {
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// Reads the whole content of a source that was written to.
std::optional<QByteArray> read_source(zip_source_t* source, QString& error) {
    // Used only after zip_close has written the archive into the source. The source was kept alive
    // for this, so it can be opened and read here.
    if (zip_source_open(source) < 0) {
        error = error_text(zip_source_error(source));
        return std::nullopt;
    }
    QByteArray out;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Reserving is only an optimisation; without a valid size the array grows as the 64 KiB chunks
    // are appended.
    if (zip_source_stat(source, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
        out.reserve(static_cast<qsizetype>(stat.size));
    char buffer[65536];
    zip_int64_t count = 0;
    while ((count = zip_source_read(source, buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<qsizetype>(count));
    // The error is taken before zip_source_close, while the source still holds it. The source is
    // closed on both paths so that the caller can free it.
    if (count < 0)
        error = error_text(zip_source_error(source));
    zip_source_close(source);
    if (count < 0)
        return std::nullopt;
    return out;
}

} // namespace

ZipPackage::ZipPackage(const QByteArray& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The archive is written back into its source. libzip owns (and frees) the source's data: a
    // buffer it does not own is freed all the same once the archive is written over it.
    void* data = nullptr;
    // Empty input gives a null buffer of size 0 and skips malloc. A failed malloc of non-empty
    // input instead sets a memory error, so error_ still gets a reason.
    if (!bytes.isEmpty()) {
        data = std::malloc(static_cast<std::size_t>(bytes.size()));
        if (data)
            std::memcpy(data, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    if (data || bytes.isEmpty())
        source_ =
            zip_source_buffer_create(data, static_cast<zip_uint64_t>(bytes.size()), 1, &error);
    else
        zip_error_set(&error, ZIP_ER_MEMORY, 0);
    if (source_) {
        archive_ = zip_open_from_source(source_, 0, &error);
        if (archive_) {
            // The archive holds one reference to the source; this extra one keeps the source alive
            // after zip_close, so save() can read the written bytes back.
            zip_source_keep(source_); // ours, to read the archive back after it is written
        } else {
            // The archive did not open, so nothing else refers to the source and it is freed here.
            zip_source_free(source_);
            source_ = nullptr;
        }
    }
    if (!archive_)
        error_ = error_text(&error);
    zip_error_fini(&error);
}

ZipPackage::~ZipPackage() {
    // zip_discard drops every pending replacement without writing, so a package that is never
    // saved leaves no trace.
    if (archive_)
        zip_discard(archive_);
    if (source_)
        zip_source_free(source_);
}

QList<QString> ZipPackage::names() const {
    QList<QString> names;
    if (!archive_)
        return names;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // A null name is skipped, so the list can be shorter than the entry count.
        if (const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0))
            names << QString::fromUtf8(name);
    }
    return names;
}

qint64 ZipPackage::index_of(const QString& name) const {
    if (!archive_)
        return -1;
    // ZIP_FL_NOCASE matches names without regard to letter case; the result is -1 when no entry
    // matches.
    return zip_name_locate(archive_, name.toUtf8().constData(), ZIP_FL_NOCASE);
}

bool ZipPackage::contains(const QString& name) const {
    return index_of(name) >= 0;
}

std::optional<QByteArray> ZipPackage::read(const QString& name) {
    const qint64 index = index_of(name);
    if (index < 0) {
        error_ = QStringLiteral("the part \"%1\" is missing").arg(name);
        return std::nullopt;
    }
    return read_index(index);
}

std::optional<QByteArray> ZipPackage::read_index(qint64 index) {
    const auto at = static_cast<zip_uint64_t>(index);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size must be known up front because the whole part is read into one array of exactly
    // that size.
    if (zip_stat_index(archive_, at, 0, &stat) < 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        error_ = QString::fromLocal8Bit(zip_strerror(archive_));
        return std::nullopt;
    }
    // Checked before the array is allocated, so a damaged size field cannot trigger a huge
    // allocation.
    if (stat.size > static_cast<zip_uint64_t>(kMaxPartSize)) {
        error_ = QStringLiteral("the part \"%1\" is too large").arg(QString::fromUtf8(stat.name));
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive_, at, 0);
    if (!file) {
        error_ = QString::fromLocal8Bit(zip_strerror(archive_));
        return std::nullopt;
    }
    QByteArray content(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    qsizetype done = 0;
    // zip_fread may return fewer bytes than asked, so reading loops until the array is full. It
    // stops on 0 or a negative count, which leaves complete false.
    while (done < content.size()) {
        const zip_int64_t count = zip_fread(file, content.data() + done,
                                            static_cast<zip_uint64_t>(content.size() - done));
        if (count <= 0)
            break;
        done += static_cast<qsizetype>(count);
    }
    const bool complete = done == content.size();
    if (!complete)
        error_ = QString::fromLocal8Bit(zip_file_strerror(file));
    zip_fclose(file);
    if (!complete)
        return std::nullopt;
    return content;
}

bool ZipPackage::replace(const QString& name, QByteArray content) {
    const qint64 index = index_of(name);
    if (index < 0) {
        error_ = QStringLiteral("the part \"%1\" is missing").arg(name);
        return false;
    }
    const auto at = static_cast<zip_uint64_t>(index);
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_stat_index(archive_, at, 0, &stat);
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    const bool has_attributes =
        zip_file_get_external_attributes(archive_, at, 0, &system, &attributes) == 0;
    // The raw form keeps the stored name byte for byte, whatever encoding the archive used.
    const QByteArray stored_name = QByteArray(zip_get_name(archive_, at, ZIP_FL_ENC_RAW));

    // The part is removed and added again under its own name: libzip (1.7) compresses a part
    // replaced in place at its slowest level whatever level it is given. The new part comes last
    // in the archive; its name, time stamp and attributes are the old part's.
    replacements_.append(std::move(content));
    // The source does not own these bytes and reads them only when zip_close writes the archive,
    // so they stay in replacements_ until save().
    const QByteArray& kept = replacements_.last();
    zip_source_t* source =
        zip_source_buffer(archive_, kept.constData(), static_cast<zip_uint64_t>(kept.size()), 0);
    // A source that was never added still belongs to the caller, so it is freed here.
    if (!source || zip_delete(archive_, at) < 0) {
        if (source)
            zip_source_free(source);
        error_ = QString::fromLocal8Bit(zip_strerror(archive_));
        return false;
    }
    const zip_int64_t added = zip_file_add(archive_, stored_name.constData(), source, 0);
    if (added < 0) {
        // zip_file_add leaves a failed source with the caller, so it is freed here.
        zip_source_free(source);
        error_ = QString::fromLocal8Bit(zip_strerror(archive_));
        return false;
    }
    const auto new_at = static_cast<zip_uint64_t>(added);
    zip_set_file_compression(archive_, new_at, ZIP_CM_DEFLATE, kDeflateLevel);
    // If zip_stat_index failed, stat.valid lacks the time flag and the new part keeps the time
    // stamp libzip gives it.
    if (stat.valid & ZIP_STAT_MTIME)
        zip_file_set_mtime(archive_, new_at, stat.mtime, 0);
    if (has_attributes)
        zip_file_set_external_attributes(archive_, new_at, 0, system, attributes);
    return true;
}

std::optional<QByteArray> ZipPackage::save() {
    if (!archive_)
        return std::nullopt;
    // zip_close writes the archive into source_ and frees the handle on success. On failure the
    // handle must still be released, which zip_discard does.
    if (zip_close(archive_) < 0) {
        error_ = QString::fromLocal8Bit(zip_strerror(archive_));
        zip_discard(archive_);
        archive_ = nullptr;
        return std::nullopt;
    }
    archive_ = nullptr;
    std::optional<QByteArray> out = read_source(source_, error_);
    // Whether or not the read succeeded, the source is released and both pointers are null, so
    // is_open() is false from here on.
    zip_source_free(source_);
    source_ = nullptr;
    return out;
}

std::optional<QByteArray> zip_parts(const QList<ZipPart>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    // ZIP_TRUNCATE starts from an empty archive in the empty buffer.
    zip_t* archive = source ? zip_open_from_source(source, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        if (source)
            zip_source_free(source);
        return std::nullopt;
    }
    // Keeps the source alive past zip_close so its written bytes can be read back.
    zip_source_keep(source);
    bool ok = true;
    for (const ZipPart& part : parts) {
        zip_source_t* content = zip_source_buffer(archive, part.second.constData(),
                                                  static_cast<zip_uint64_t>(part.second.size()), 0);
        const zip_int64_t index =
            content ? zip_file_add(archive, part.first.toUtf8().constData(), content, 0) : -1;
        if (index < 0) {
            if (content)
                zip_source_free(content);
            ok = false;
            break;
        }
        const auto at = static_cast<zip_uint64_t>(index);
        zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, kDeflateLevel);
        // The fixed time and compression level make the same parts in the same order give
        // identical bytes.
        zip_file_set_mtime(archive, at, kPartTime, 0);
    }
    if (!ok || zip_close(archive) < 0) {
        zip_discard(archive);
        zip_source_free(source);
        return std::nullopt;
    }
    QString ignored;
    // zip_parts reports failure only as an empty optional, so the read error text is dropped.
    std::optional<QByteArray> out = read_source(source, ignored);
    zip_source_free(source);
    return out;
}

std::optional<QList<ZipPart>> unzip_parts(const QByteArray& bytes) {
    ZipPackage package(bytes);
    if (!package.is_open())
        return std::nullopt;
    QList<ZipPart> parts;
    const QList<QString> names = package.names();
    for (qsizetype i = 0; i < names.size(); ++i) {
        std::optional<QByteArray> content = package.read(names.at(i));
        // One unreadable part, for example one larger than kMaxPartSize, fails the whole
        // unpacking.
        if (!content)
            return std::nullopt;
        parts.append({names.at(i), std::move(*content)});
    }
    return parts;
}

} // namespace quorva::xlsx
