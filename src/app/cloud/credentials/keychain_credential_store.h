#pragma once

#include "cloud/credentials/credential_store.h"

#include <memory>

namespace lumivare {

// The Secret Service (GNOME Keyring, KWallet) through QtKeychain. Items are kept under the
// service name given here and the item's name. Never falls back to a plain file.
//
// Once the store has failed for a reason other than a missing item (no Secret Service, locked
// keyring, access refused), every later call fails at once with the same message: a locked
// keyring then asks the user to unlock it once per run, not on every save.
class KeychainCredentialStore final : public CredentialStore {
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("Lumivare"));
    ~KeychainCredentialStore() override;

    QCoro::Task<std::optional<QString>> read(const QString &name) override;
    QCoro::Task<> write(const QString &name, const QString &value) override;
    QCoro::Task<> remove(const QString &name) override;

    // The failure that made the store give up for this run, or none.
    std::optional<QString> failure() const;

private:
    struct State;
    void checkUsable() const;
    std::shared_ptr<State> state_;
};

} // namespace lumivare
