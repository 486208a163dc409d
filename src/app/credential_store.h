#pragma once

#include "common/text.h"

#include <QByteArray>
#include <QString>

// The one login credential of the program: a user ID and the Argon2id hash of its password, kept
// in a small file of its own in the application folder, readable and writable by its owner only.
// The password itself is never stored.
namespace quorva {

inline const QString kCredentialFileName = QStringLiteral("quorva.credential");

// The credential file in the application folder.
QString credential_path();

struct StoredCredential {
    QString user_id;          // as stored: neither trimmed nor case-folded
    QByteArray password_hash; // libsodium's Argon2id hash string of the blank-trimmed password
};

enum class CredentialState {
    Missing, // no credential yet: the first user chooses one
    Valid,
    Damaged, // present but unreadable or malformed: nobody is admitted
};

struct CredentialRead {
    CredentialState state = CredentialState::Missing;
    StoredCredential credential; // set when Valid
    QString problem;             // what is wrong, when Damaged
};

class CredentialStore {
public:
    CredentialStore(); // the credential file of the application folder
    explicit CredentialStore(QString file);

    QString file() const { return file_; }

    CredentialRead read() const;

    // Stores the user ID exactly as given and the hash of the password with its leading and
    // trailing blanks removed, replacing any earlier credential in one step. The file is created
    // readable and writable by its owner only. On failure nothing is replaced and error says why.
    bool write(const QString& userId, const QString& password, QString* error = nullptr) const;

private:
    QString file_;
};

// The Argon2id hash string (interactive limits) of the blank-trimmed password; empty on failure.
QByteArray hash_password(const QString& password);

// Whether the blank-trimmed password matches a stored hash string. Letter case counts.
bool password_matches(const QByteArray& passwordHash, const QString& password);

enum class LoginOutcome { UserIdMissing, PasswordMissing, WrongUserId, WrongPassword, Admitted };

// The login check. The typed user ID, blank-trimmed and upper-cased, must equal the stored one
// upper-cased (the stored one is not trimmed); the typed password, blank-trimmed, must match the
// stored hash exactly.
LoginOutcome verify_login(const QString& typedUserId, const QString& typedPassword,
                          const StoredCredential& stored);

enum class NewCredentialOutcome { UserIdMissing, PasswordMissing, PasswordsDiffer, Accepted };

// The check of a first credential chosen by the user: a user ID and a password that are not
// blank, the password typed the same way twice (blanks around either are ignored).
NewCredentialOutcome check_new_credential(const QString& userId, const QString& password,
                                          const QString& confirmation);

} // namespace quorva
