#pragma once

#include "cloud/credentials/credential_store.h"

#include <functional>
#include <memory>
#include <optional>

namespace lumivare {

// One secret of the kiosk in the credential store. Writes run in the background one at a time
// and are coalesced, so the item always ends with the value given last; a value equal to what
// the store is known to hold is not written again.
class SecretItem {
public:
    // Called when the value given to store (or a later one that replaced it) has been written,
    // with the store's error message when the write failed.
    using Written = std::function<void(const std::optional<QString> &error)>;

    SecretItem(CredentialStore &store, QString name);
    ~SecretItem();
    SecretItem(const SecretItem &) = delete;
    SecretItem &operator=(const SecretItem &) = delete;

    // The item's value, or none when the store holds none. Throws CredentialStoreError.
    QCoro::Task<std::optional<QString>> read();
    // Writes the value in the background; the empty text removes the item.
    void store(const QString &value, Written written = {});

private:
    struct State;
    static QCoro::Task<> drain(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};

} // namespace lumivare
