/*
 * Keeps the program's single login credential in a small JSON file and checks logins against it.
 * read() examines the file step by step, from its existence and permissions through its size and
 * JSON shape to the user ID and hash, and stops at the first problem with a Damaged result naming
 * it. write() hashes the password with libsodium's Argon2id and replaces the file through
 * QSaveFile under an owner-only umask, so a failed write leaves the earlier file as it was.
 * Hashing and checking both go through PasswordBytes, so they see the same trimmed UTF-8 bytes.
 */
#include "app/credential_store.h"

#include "common/app_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSaveFile>

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorva {

namespace {

// The tag and version that write() stores and read() requires; a file with any other tag or
// version is Damaged.
const QString kFormat = QStringLiteral("Quorva login credential");
constexpr int kFileFormatVersion = 1;
constexpr qint64 kMaxFileSize = 64 * 1024; // a credential is a few hundred bytes

bool sodium_ready() {
    // libsodium is initialised once, on first use; if that fails, hash_password returns empty and
    // is_hash_string refuses every string.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The password's bytes, to be wiped by the holder once used.
class PasswordBytes {
public:
    // The UTF-8 of the blank-trimmed text, so hashing and verifying agree: "pw " and "pw" give the
    // same bytes.
    explicit PasswordBytes(const QString& password) : bytes_(trim_blanks(password).toUtf8()) {}
    // sodium_memzero wipes the buffer in a way the compiler may not drop, before the QByteArray
    // frees it.
    ~PasswordBytes() { sodium_memzero(bytes_.data(), size_t(bytes_.size())); }
    PasswordBytes(const PasswordBytes&) = delete;
    PasswordBytes& operator=(const PasswordBytes&) = delete;

    const char* data() const { return bytes_.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(bytes_.size()); }

private:
    QByteArray bytes_;
};

// Files created while it lives are readable and writable by their owner only, whatever the
// process's usual mask: the file never exists with wider permissions, not even for an instant.
class OwnerOnlyFiles {
public:
    // umask(0077) strips the group and other bits from any file created while this lives; the
    // earlier mask is kept to be restored.
    OwnerOnlyFiles() : previous_(::umask(0077)) {}
    ~OwnerOnlyFiles() { ::umask(previous_); }
    OwnerOnlyFiles(const OwnerOnlyFiles&) = delete;
    OwnerOnlyFiles& operator=(const OwnerOnlyFiles&) = delete;

private:
    mode_t previous_;
};

bool is_hash_string(const QByteArray& hash) {
    // Cheap checks first: empty, too long (STRBYTES counts the terminating zero, so the text must
    // be shorter), not Argon2id, or holding a zero byte that would cut the C string short.
    if (hash.isEmpty() || hash.size() >= qsizetype(crypto_pwhash_STRBYTES) ||
        !hash.startsWith(crypto_pwhash_argon2id_STRPREFIX) || hash.contains('\0'))
        return false;
    if (!sodium_ready())
        return false;
    // Decodes the string: -1 when it is not a well-formed Argon2id hash.
    return crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

// A Damaged result carrying the reason; its credential stays empty.
CredentialRead damaged(const QString& problem) {
    CredentialRead result;
    result.state = CredentialState::Damaged;
    result.problem = problem;
    return result;
}

// A credential that other users may read or change is narrowed to its owner when the program
// owns it; otherwise it is refused. Returns what is wrong, or nothing.
QString narrow_permissions(const QString& path) {
    // stat follows a symbolic link, so the target's mode and owner are checked. A failed stat
    // reports nothing here; the open that follows says why the file cannot be read.
    struct stat status {};
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &status) != 0)
        return {};
    // 077 masks the group and other bits: a mode of 0600 passes at once, 0644 goes on to be
    // narrowed.
    if ((status.st_mode & 077) == 0)
        return {};
    // Narrowed to 0600 only when this process's effective user owns the file and chmod succeeds; a
    // file owned by anyone else is refused.
    if (status.st_uid == ::geteuid() && ::chmod(native.constData(), S_IRUSR | S_IWUSR) == 0)
        return {};
    return QStringLiteral("other users may read or change it, and Quorva cannot make it private. "
                          "Make it readable and writable by its owner only (chmod 600 '%1')")
        .arg(path);
}

// Stores the message when the caller asked for one and returns false, so each failure is a single
// return statement.
bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

} // namespace

QString credential_path() {
    return QDir(app_folder()).filePath(kCredentialFileName);
}

// Delegates to the path constructor with the application folder's credential file.
CredentialStore::CredentialStore() : CredentialStore(credential_path()) {}

CredentialStore::CredentialStore(QString file) : file_(std::move(file)) {}

CredentialRead CredentialStore::read() const {
    const QFileInfo info(file_);
    // Missing only when nothing at all is there: a dangling symbolic link does not exist to
    // QFileInfo yet is a link, so it reaches isFile() and is Damaged rather than taken as no
    // credential.
    if (!info.exists() && !info.isSymLink())
        return {};
    if (!info.isFile())
        return damaged(QStringLiteral("it is not a file"));
    // Permissions are checked, and narrowed where possible, before any byte is read.
    if (const QString problem = narrow_permissions(file_); !problem.isEmpty())
        return damaged(problem);
    QFile file(file_);
    if (!file.open(QIODevice::ReadOnly))
        return damaged(file.errorString());
    if (file.size() > kMaxFileSize)
        return damaged(QStringLiteral("it is too large to be a credential"));
    // Bounded to one byte past the limit as well as checked by size beforehand.
    const QByteArray data = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return damaged(file.errorString());

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    // A JSON array or scalar parses without error but is not an object, so it is refused too.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return damaged(QStringLiteral("its contents cannot be read"));
    const QJsonObject object = document.object();
    // A missing version reads as 0, which never equals the known version.
    if (object.value(QStringLiteral("format")).toString() != kFormat ||
        object.value(QStringLiteral("version")).toInt() != kFileFormatVersion)
        return damaged(QStringLiteral("it is not a Quorva credential of a known version"));
    const QJsonValue userId = object.value(QStringLiteral("user_id"));
    const QJsonValue hash = object.value(QStringLiteral("password_hash"));
    // A user ID of blanks only counts as none; the stored ID itself is kept untrimmed.
    if (!userId.isString() || userId.toString().trimmed().isEmpty())
        return damaged(QStringLiteral("it holds no user ID"));
    // A non-string hash gives empty text here, and the isString test below refuses it before the
    // text is looked at.
    const QByteArray hashText = hash.toString().toUtf8();
    if (!hash.isString() || !is_hash_string(hashText))
        return damaged(QStringLiteral("its password hash is damaged"));

    CredentialRead result;
    result.state = CredentialState::Valid;
    result.credential = {userId.toString(), hashText};
    return result;
}

bool CredentialStore::write(const QString& userId, const QString& password, QString* error) const {
    // Hashing comes first: a failed hash stops the write before any file is opened.
    const QByteArray hash = hash_password(password);
    if (hash.isEmpty())
        return fail(error, QStringLiteral("The password could not be hashed."));
    // The same field names read() requires; the Argon2id string is ASCII, so Latin-1 keeps it byte
    // for byte.
    const QJsonObject object{{QStringLiteral("format"), kFormat},
                             {QStringLiteral("version"), kFileFormatVersion},
                             {QStringLiteral("user_id"), userId},
                             {QStringLiteral("password_hash"), QString::fromLatin1(hash)}};
    const QByteArray data = QJsonDocument(object).toJson(QJsonDocument::Indented);

    // QSaveFile writes to a temporary file and puts it in place of the target only on commit().
    QSaveFile out(file_);
    bool opened = false;
    {
        // The owner-only mask is held just for the open that creates the temporary file, and
        // restored right after, since the mask applies to the whole process.
        const OwnerOnlyFiles ownerOnly;
        opened = out.open(QIODevice::WriteOnly);
    }
    if (!opened)
        return fail(error, out.errorString());
    // A replaced file hands its own permissions to the new one: narrow them again.
    if (!out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        // cancelWriting() discards the temporary file, so the earlier credential stays.
        out.cancelWriting();
        return fail(error, out.errorString());
    }
    // A buffered write fails only when it reaches the disk: the flush is checked before the new
    // file replaces anything (the commit alone would rename a cut file into place).
    if (out.write(data) != data.size() || !out.flush()) {
        const QString why = out.errorString();
        out.cancelWriting();
        return fail(error, why);
    }
    // If the rename into place fails, the earlier file is left as it was.
    if (!out.commit())
        return fail(error, out.errorString());
    return true;
}

QByteArray hash_password(const QString& password) {
    if (!sodium_ready())
        return {};
    const PasswordBytes bytes(password);
    // STRBYTES fits the longest hash string with its terminating zero.
    char hash[crypto_pwhash_STRBYTES];
    // Interactive limits, the same ones is_hash_string decodes against; a nonzero return, for
    // instance when the memory cannot be allocated, gives an empty result.
    if (crypto_pwhash_str(hash, bytes.data(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    // Copies up to the terminating zero that crypto_pwhash_str writes.
    return QByteArray(hash);
}

bool password_matches(const QByteArray& passwordHash, const QString& password) {
    // A damaged stored hash never matches, and libsodium's verify is not called with it.
    if (!is_hash_string(passwordHash))
        return false;
    const PasswordBytes bytes(password);
    // The verify reads the cost settings from the hash string itself, so a hash made under other
    // limits still verifies.
    return crypto_pwhash_str_verify(passwordHash.constData(), bytes.data(), bytes.size()) == 0;
}

LoginOutcome verify_login(const QString& typedUserId, const QString& typedPassword,
                          const StoredCredential& stored) {
    // The checks run in this order and the first that fails decides: with both boxes empty the
    // outcome is UserIdMissing.
    const QString userId = trim_blanks(typedUserId);
    if (userId.isEmpty())
        return LoginOutcome::UserIdMissing;
    if (trim_blanks(typedPassword).isEmpty())
        return LoginOutcome::PasswordMissing;
    // Typed "  alice " trims to "alice", upper-cases to "ALICE" and matches a stored "Alice"; a
    // stored " alice" never matches, since it is not trimmed.
    if (userId.toUpper() != stored.user_id.toUpper())
        return LoginOutcome::WrongUserId;
    // The typed password goes in untrimmed; PasswordBytes trims it the same way hashing did.
    if (!password_matches(stored.password_hash, typedPassword))
        return LoginOutcome::WrongPassword;
    return LoginOutcome::Admitted;
}

NewCredentialOutcome check_new_credential(const QString& userId, const QString& password,
                                          const QString& confirmation) {
    if (trim_blanks(userId).isEmpty())
        return NewCredentialOutcome::UserIdMissing;
    if (trim_blanks(password).isEmpty())
        return NewCredentialOutcome::PasswordMissing;
    // Compared after trimming, so "pw " and " pw" agree; letter case still counts.
    if (trim_blanks(password) != trim_blanks(confirmation))
        return NewCredentialOutcome::PasswordsDiffer;
    return NewCredentialOutcome::Accepted;
}

} // namespace quorva
