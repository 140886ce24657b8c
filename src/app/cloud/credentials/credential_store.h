#pragma once

#include "base/errors.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace lumivare {

// The credential store cannot be used: no Secret Service on the session bus, the keyring is
// locked, or the user refused access. The message is for the log, never a secret.
class CredentialStoreError : public Error {
public:
    using Error::Error;
};

// The platform's secure store of small secrets (the staff PIN, the kiosk key, refresh tokens):
// one text item under a name. All calls run on the UI thread.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The item's text, or none when the store holds no item of that name.
    // Throws CredentialStoreError when the store cannot be used.
    virtual QCoro::Task<std::optional<QString>> read(const QString &name) = 0;
    // Creates or replaces the item. Throws CredentialStoreError.
    virtual QCoro::Task<> write(const QString &name, const QString &value) = 0;
    // Removes the item; removing a missing item succeeds. Throws CredentialStoreError.
    virtual QCoro::Task<> remove(const QString &name) = 0;
};

} // namespace lumivare
