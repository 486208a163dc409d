/*
 * Checks the credential rules and the store that keeps them on disk. verify_login and
 * check_new_credential are driven by data rows that pair typed text with an expected outcome.
 * CredentialStore is exercised through file, write and read, with its default file lying in the
 * folder a TestAppFolder provides. Each store test writes a credential and only then reads it back
 * or inspects the file's bytes and mode bits. The umask change and TinyFileLimit alter
 * process-wide state, and both are undone before the test's checks run, so later tests see the
 * usual mask and limits.
 */
#include "app/credential_store.h"
#include "support/test_app_folder.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorva;

// Registering the outcome and state enums lets QFETCH carry them as column values in the
// data-driven tests below.
Q_DECLARE_METATYPE(quorva::LoginOutcome)
Q_DECLARE_METATYPE(quorva::NewCredentialOutcome)
Q_DECLARE_METATYPE(quorva::CredentialState)

namespace {

// Hashing is deliberately slow: each stored password is hashed once per run.
StoredCredential stored(const QString& userId, const QString& password) {
    // Keyed by password alone, since the user ID never enters the hash. The cache is static, so
    // every row that stores Secret1 reuses one slow hash for the whole run.
    static QHash<QString, QByteArray> hashes;
    if (!hashes.contains(password))
        hashes.insert(password, hash_password(password));
    return {userId, hashes.value(password)};
}

// Returns the mode bits of path, or 0 when stat fails, so a missing file never compares equal to
// 0600.
mode_t file_mode(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits, so a regular file at 0100600 yields 0600.
    return info.st_mode & 07777;
}

// Files written while it lives may hold at most a few bytes, as on a full disk: the write that
// passes the limit fails (EFBIG) instead of ending the process.
class TinyFileLimit {
public:
    // Only the soft limit is lowered. The hard limit copied from previous_ stays as it was, which
    // lets an unprivileged process raise the soft limit back in the destructor.
    explicit TinyFileLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // Ignoring SIGXFSZ is what turns an over-limit write into an EFBIG error. The old handler
        // is kept so the destructor can put it back.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the saved limit and the saved SIGXFSZ handler, so tests after this one write files
    // of any size again.
    ~TinyFileLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // Copying is forbidden so that only one object restores the saved limit and handler.
    TinyFileLimit(const TinyFileLimit&) = delete;
    TinyFileLimit& operator=(const TinyFileLimit&) = delete;

private:
    // The limit in force before construction, put back by the destructor.
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace

// Each private slot is a QTest test function; a slot ending in _data fills the table that the slot
// of the same name without the suffix runs once per row.
class TestCredentialStore : public QObject {
    Q_OBJECT
private slots:
    void verifyLogin_data();
    void verifyLogin();
    void newCredential_data();
    void newCredential();
    void writeThenRead();
    void fileHoldsNoPassword_data();
    void fileHoldsNoPassword();
    void fileIsOwnerOnlyWhateverTheMask();
    void replacingKeepsOwnerOnly();
    void failedWriteLeavesNothing();
    void readStates_data();
    void readStates();
    void unreadableFileIsDamaged();
    void fullDiskLeavesNoFile();
    void widePermissions_data();
    void widePermissions();
};

// The rows show the matching rules. The typed ID has blanks trimmed and case ignored. Both
// passwords have their outer blanks trimmed but keep their case and inner blanks. An empty or
// blank ID or password is reported as missing, and the ID is judged before the password.
void TestCredentialStore::verifyLogin_data() {
    QTest::addColumn<QString>("storedId");
    QTest::addColumn<QString>("storedPassword");
    QTest::addColumn<QString>("typedId");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<LoginOutcome>("outcome");
    using O = LoginOutcome;
    QTest::newRow("exact") << "ADMIN"
                           << "Secret1"
                           << "ADMIN"
                           << "Secret1" << O::Admitted;
    // A lone blank trims to nothing, so it counts as no ID even though the typed password is
    // right.
    QTest::newRow("initial single blank is empty") << "ADMIN"
                                                   << "Secret1"
                                                   << " "
                                                   << "Secret1" << O::UserIdMissing;
    QTest::newRow("empty user ID") << "ADMIN"
                                   << "Secret1"
                                   << ""
                                   << "" << O::UserIdMissing;
    QTest::newRow("blank password") << "ADMIN"
                                    << "Secret1"
                                    << "ADMIN"
                                    << "   " << O::PasswordMissing;
    QTest::newRow("empty password") << "ADMIN"
                                    << "Secret1"
                                    << "admin"
                                    << "" << O::PasswordMissing;
    QTest::newRow("lower-case ID") << "ADMIN"
                                   << "Secret1"
                                   << "admin"
                                   << "Secret1" << O::Admitted;
    QTest::newRow("mixed-case stored ID") << "Admin"
                                          << "Secret1"
                                          << "aDMIN"
                                          << "Secret1" << O::Admitted;
    QTest::newRow("blanks around typed ID") << "ADMIN"
                                            << "Secret1"
                                            << "  admin "
                                            << "Secret1" << O::Admitted;
    QTest::newRow("other ID") << "ADMIN"
                              << "Secret1"
                              << "ADMIN2"
                              << "Secret1" << O::WrongUserId;
    // Both the ID and the password are wrong here; WrongUserId shows the ID is checked first.
    QTest::newRow("ID checked before password") << "ADMIN"
                                                << "Secret1"
                                                << "guest"
                                                << "nope" << O::WrongUserId;
    QTest::newRow("password case counts") << "ADMIN"
                                          << "Secret1"
                                          << "ADMIN"
                                          << "secret1" << O::WrongPassword;
    QTest::newRow("blanks around typed password") << "ADMIN"
                                                  << "Secret1"
                                                  << "ADMIN"
                                                  << "  Secret1 " << O::Admitted;
    QTest::newRow("blanks around stored password") << "ADMIN"
                                                   << " Secret1  "
                                                   << "ADMIN"
                                                   << "Secret1" << O::Admitted;
    QTest::newRow("inner blank counts") << "ADMIN"
                                        << "Sec ret1"
                                        << "ADMIN"
                                        << "Secret1" << O::WrongPassword;
    QTest::newRow("prefix of the password") << "ADMIN"
                                            << "Secret1"
                                            << "ADMIN"
                                            << "Secret" << O::WrongPassword;
    // The stored ID is compared as it stands: trimming the typed " ADMIN " gives "ADMIN", which
    // differs from the untrimmed stored " ADMIN ".
    QTest::newRow("stored ID with blanks, typed with blanks") << " ADMIN "
                                                              << "Secret1"
                                                              << " ADMIN "
                                                              << "Secret1" << O::WrongUserId;
    QTest::newRow("stored ID with blanks, typed plain") << " ADMIN"
                                                        << "Secret1"
                                                        << "ADMIN"
                                                        << "Secret1" << O::WrongUserId;
    QTest::newRow("non-ASCII password") << "ADMIN"
                                        << "pässwörd€"
                                        << "ADMIN"
                                        << "pässwörd€" << O::Admitted;
}

// Hashes the row's stored password through stored() and compares verify_login's result with the
// row's expected outcome.
void TestCredentialStore::verifyLogin() {
    QFETCH(QString, storedId);
    QFETCH(QString, storedPassword);
    QFETCH(QString, typedId);
    QFETCH(QString, typedPassword);
    QFETCH(LoginOutcome, outcome);
    QCOMPARE(verify_login(typedId, typedPassword, stored(storedId, storedPassword)), outcome);
}

// Rows for setting up a credential. A blank ID or password is missing, and the password and
// confirmation must match exactly, case included. Outer blanks are trimmed from both before they
// are compared, as the last row shows.
void TestCredentialStore::newCredential_data() {
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<NewCredentialOutcome>("outcome");
    using O = NewCredentialOutcome;
    QTest::newRow("accepted") << "ADMIN"
                              << "Secret1"
                              << "Secret1" << O::Accepted;
    QTest::newRow("initial blank ID") << " "
                                      << "Secret1"
                                      << "Secret1" << O::UserIdMissing;
    QTest::newRow("blank password") << "ADMIN"
                                    << "  "
                                    << "  " << O::PasswordMissing;
    QTest::newRow("mismatch") << "ADMIN"
                              << "Secret1"
                              << "Secret2" << O::PasswordsDiffer;
    QTest::newRow("mismatch in case") << "ADMIN"
                                      << "Secret1"
                                      << "secret1" << O::PasswordsDiffer;
    // An empty confirmation against a filled password is a mismatch, not a missing password.
    QTest::newRow("confirmation empty") << "ADMIN"
                                        << "Secret1"
                                        << "" << O::PasswordsDiffer;
    QTest::newRow("blanks around ignored") << "ADMIN"
                                           << "Secret1 "
                                           << " Secret1" << O::Accepted;
}

void TestCredentialStore::newCredential() {
    QFETCH(QString, userId);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(NewCredentialOutcome, outcome);
    QCOMPARE(check_new_credential(userId, password, confirmation), outcome);
}

// Before any write the store reports Missing. After writing, the password matches in its trimmed
// form, and the ID keeps its case as typed while logins match it regardless of case.
void TestCredentialStore::writeThenRead() {
    TestAppFolder folder;
    const CredentialStore store;
    QCOMPARE(store.file(), QDir(folder.path()).filePath(QStringLiteral("quorva.credential")));
    QCOMPARE(store.read().state, CredentialState::Missing);

    QString error;
    QVERIFY2(store.write(QStringLiteral("Admin"), QStringLiteral("  Secret1 "), &error),
             qPrintable(error));
    const CredentialRead read = store.read();
    QCOMPARE(read.state, CredentialState::Valid);
    QCOMPARE(read.credential.user_id, QStringLiteral("Admin"));
    // The stored hash must be in encoded Argon2id form, never the password itself.
    QVERIFY(read.credential.password_hash.startsWith("$argon2id$"));
    QCOMPARE(verify_login(QStringLiteral("ADMIN"), QStringLiteral("Secret1"), read.credential),
             LoginOutcome::Admitted);
    QCOMPARE(verify_login(QStringLiteral("ADMIN"), QStringLiteral("Secret2"), read.credential),
             LoginOutcome::WrongPassword);

    // A second write replaces the first credential.
    QVERIFY(store.write(QStringLiteral("OTHER"), QStringLiteral("Pass2")));
    const CredentialRead again = store.read();
    QCOMPARE(again.credential.user_id, QStringLiteral("OTHER"));
    QCOMPARE(verify_login(QStringLiteral("other"), QStringLiteral("Pass2"), again.credential),
             LoginOutcome::Admitted);
    // Only the credential file matches the pattern, so replacing it left no side file beginning
    // with the same name.
    QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("quorva.credential*")}, QDir::Files),
             QStringList{QStringLiteral("quorva.credential")});
}

// One ASCII password and one whose UTF-8, Latin-1 and UTF-16 encodings all differ.
void TestCredentialStore::fileHoldsNoPassword_data() {
    QTest::addColumn<QString>("password");
    QTest::newRow("ASCII") << "Tr0ub4dor&3";
    QTest::newRow("non-ASCII") << "пароль-Grüße";
}

void TestCredentialStore::fileHoldsNoPassword() {
    QFETCH(QString, password);
    TestAppFolder folder;
    const CredentialStore store;
    QVERIFY(store.write(QStringLiteral("ADMIN"), password));
    const QByteArray bytes = read_file(store.file());
    // A non-empty file that holds the ID shows the write took place, so the absence checks below
    // mean something.
    QVERIFY(!bytes.isEmpty());
    QVERIFY(bytes.contains("ADMIN"));
    // The password must not appear in any common form: UTF-8, Latin-1, raw UTF-16 (two bytes per
    // QChar, hence size() * 2), and Base64 or hex of the UTF-8 bytes.
    for (const QByteArray& form :
         {password.toUtf8(), password.toLatin1(),
          QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2),
          password.toUtf8().toBase64(), password.toUtf8().toHex()})
        QVERIFY2(!bytes.contains(form), form.constData());
}

void TestCredentialStore::fileIsOwnerOnlyWhateverTheMask() {
    TestAppFolder folder;
    // A mask of 0 lets any mode the store asks for through unchanged. The previous mask is kept so
    // it can be restored.
    const mode_t previous = ::umask(0);
    const CredentialStore store;
    const bool written = store.write(QStringLiteral("ADMIN"), QStringLiteral("Secret1"));
    // Restoring returns the mask in force after the write, which must still be 0. The store may
    // change the mask only if it puts it back.
    const mode_t maskAfter = ::umask(previous);
    QVERIFY(written);
    QCOMPARE(maskAfter, mode_t(0)); // the process's mask is given back
    // Even with no mask to strip group and other bits, the file ends up at 0600, so the store sets
    // the mode itself.
    QCOMPARE(file_mode(store.file()), mode_t(0600));
}

// An existing file readable by group and others (0644) is replaced, and the new file is owner-only
// at 0600 whatever the old file's mode.
void TestCredentialStore::replacingKeepsOwnerOnly() {
    TestAppFolder folder;
    const CredentialStore store;
    write_file(store.file(), "old");
    QVERIFY(QFile::setPermissions(store.file(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther));
    QVERIFY(store.write(QStringLiteral("ADMIN"), QStringLiteral("Secret1")));
    QCOMPARE(file_mode(store.file()), mode_t(0600));
    QCOMPARE(store.read().state, CredentialState::Valid);
}

// The parent folder does not exist, so the write must fail and fill error. It must create no file,
// so a later read sees Missing.
void TestCredentialStore::failedWriteLeavesNothing() {
    TestAppFolder folder;
    const QString missingFolder = QDir(folder.path()).filePath(QStringLiteral("gone"));
    const CredentialStore store(QDir(missingFolder).filePath(QStringLiteral("quorva.credential")));
    QString error;
    QVERIFY(!store.write(QStringLiteral("ADMIN"), QStringLiteral("Secret1"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(store.file()));
    QCOMPARE(store.read().state, CredentialState::Missing);
}

void TestCredentialStore::readStates_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<CredentialState>("state");
    // Only the password matters to stored(), so an empty ID still yields a real hash to embed in
    // the rows.
    const QByteArray hash = stored(QString(), QStringLiteral("Secret1")).password_hash;
    // Wraps fields in the JSON object with format and version 1. Each fields string starts with a
    // comma so that it follows version.
    auto credential = [](const QByteArray& fields) {
        return "{\"format\": \"Quorva login credential\", \"version\": 1" + fields + "}";
    };
    using S = CredentialState;
    QTest::newRow("valid") << credential(", \"user_id\": \"ADMIN\", \"password_hash\": \"" + hash +
                                         "\"")
                           << S::Valid;
    QTest::newRow("empty file") << QByteArray() << S::Damaged;
    QTest::newRow("not JSON") << QByteArray("ADMIN\nSecret1\n") << S::Damaged;
    // chopped(12) removes the closing brace, the closing quote and the last ten characters of the
    // hash.
    QTest::newRow("truncated")
        << credential(", \"user_id\": \"ADMIN\", \"password_hash\": \"" + hash + "\"").chopped(12)
        << S::Damaged;
    QTest::newRow("password in the clear")
        << credential(", \"user_id\": \"ADMIN\", \"password_hash\": \"Secret1\"") << S::Damaged;
    // Cuts the hash at its last '$', dropping both the final part and that separator.
    QTest::newRow("hash without its last part")
        << credential(", \"user_id\": \"ADMIN\", \"password_hash\": \"" +
                      hash.left(hash.lastIndexOf('$')) + "\"")
        << S::Damaged;
    // Replaces the hash's last character with '!', keeping its length.
    QTest::newRow("hash with a stray character")
        << credential(", \"user_id\": \"ADMIN\", \"password_hash\": \"" + hash.chopped(1) + "!\"")
        << S::Damaged;
    QTest::newRow("no hash") << credential(", \"user_id\": \"ADMIN\"") << S::Damaged;
    QTest::newRow("no user ID") << credential(", \"password_hash\": \"" + hash + "\"")
                                << S::Damaged;
    QTest::newRow("user ID not text")
        << credential(", \"user_id\": 7, \"password_hash\": \"" + hash + "\"") << S::Damaged;
    // Written out in full because the credential helper always writes version 1.
    QTest::newRow("unknown version")
        << QByteArray("{\"format\": \"Quorva login credential\", \"version\": 9, \"user_id\": "
                      "\"ADMIN\", \"password_hash\": \"" +
                      hash + "\"}")
        << S::Damaged;
}

// Writes the row's bytes straight to the store's file, bypassing write, then checks what read
// reports. A damaged read must also give a reason.
void TestCredentialStore::readStates() {
    QFETCH(QByteArray, contents);
    QFETCH(CredentialState, state);
    TestAppFolder folder;
    const CredentialStore store;
    write_file(store.file(), contents);
    const CredentialRead read = store.read();
    QCOMPARE(read.state, state);
    if (state == CredentialState::Damaged) {
        QVERIFY(!read.problem.isEmpty());
        // Whatever was typed, a damaged credential admits nobody.
        QCOMPARE(verify_login(QStringLiteral("ADMIN"), QStringLiteral("Secret1"), read.credential),
                 LoginOutcome::WrongUserId);
    }
}

// A directory in the file's place and a file without read permission both count as Damaged, not
// Missing.
void TestCredentialStore::unreadableFileIsDamaged() {
    TestAppFolder folder;
    const CredentialStore store;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("quorva.credential")));
    QCOMPARE(store.read().state, CredentialState::Damaged);
    // The directory is removed so that write can create a real file at the same path.
    QVERIFY(QDir(folder.path()).rmdir(QStringLiteral("quorva.credential")));

    QVERIFY(store.write(QStringLiteral("ADMIN"), QStringLiteral("Secret1")));
    // Leaving only owner write takes away read permission from the test's own user.
    QVERIFY(QFile::setPermissions(store.file(), QFileDevice::WriteOwner));
    if (::geteuid() != 0) // the superuser reads the file regardless
        QCOMPARE(store.read().state, CredentialState::Damaged);
    // Gives the owner read and write back before the folder goes.
    QFile::setPermissions(store.file(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A credential that cannot be written whole (the disk full) leaves no file behind: the next start
// offers the first-user set-up again instead of a cut file that locks everyone out.
void TestCredentialStore::fullDiskLeavesNoFile() {
    TestAppFolder folder;
    CredentialStore store;
    QString error;
    bool written = true;
    {
        // Sixteen bytes are too few for a credential, so a write in this scope fails partway. The
        // scope ends before the checks, so the limit is lifted first.
        const TinyFileLimit limit(16);
        written = store.write(QStringLiteral("ADMIN"), QStringLiteral("Secret1"), &error);
    }
    QVERIFY(!written);
    QVERIFY2(!error.isEmpty(), "the reason is given");
    QVERIFY(!QFile::exists(store.file()));
    // Hidden files are listed too, so a leftover temporary file would show. Only one file, which
    // is not the credential, may remain.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Velmo.mdb")});
    QCOMPARE(store.read().state, CredentialState::Missing);
}

// A credential other users may read or change is made private when it is the program's own, and
// refused with the file and the fix named when it cannot be.
void TestCredentialStore::widePermissions_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("foreignOwner");
    QTest::newRow("readable by all") << 0644 << false;
    QTest::newRow("writable by all") << 0666 << false;
    QTest::newRow("group may read") << 0640 << false;
    QTest::newRow("another user's file") << 0644 << true;
}

void TestCredentialStore::widePermissions() {
    QFETCH(int, mode);
    QFETCH(bool, foreignOwner);
    TestAppFolder folder;
    CredentialStore store;
    QVERIFY(store.write(QStringLiteral("ADMIN"), QStringLiteral("Secret1")));
    // The path is encoded to bytes for the POSIX chmod and chown calls.
    const QByteArray path = QFile::encodeName(store.file());
    QCOMPARE(::chmod(path.constData(), mode_t(mode)), 0);
    if (foreignOwner) {
        if (::geteuid() != 0)
            QSKIP("only root can give the file to another user");
        // After this the file belongs to a user other than the process, and the store must refuse
        // it instead of changing its mode.
        QCOMPARE(::chown(path.constData(), 65534, 65534), 0);
    }
    const CredentialRead read = store.read();
    // A file of the process's own with wider bits is narrowed to 0600 by read itself and is still
    // read as Valid.
    if (!foreignOwner) {
        QCOMPARE(read.state, CredentialState::Valid);
        QCOMPARE(file_mode(store.file()), mode_t(0600));
        return;
    }
    QCOMPARE(read.state, CredentialState::Damaged);
    QVERIFY2(read.problem.contains(QStringLiteral("chmod 600")), qPrintable(read.problem));
    QVERIFY2(read.problem.contains(store.file()), qPrintable(read.problem));
    QCOMPARE(file_mode(store.file()), mode_t(mode)); // left as it was
}

// QTEST_GUILESS_MAIN builds a main that runs these tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestCredentialStore)
#include "tst_credential_store.moc"
