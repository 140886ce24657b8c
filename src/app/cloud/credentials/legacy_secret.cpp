#include "cloud/credentials/legacy_secret.h"

#include "base/preferences.h"
#include "cloud/credentials/credential_store.h"

namespace lumivare {

QCoro::Task<> moveLegacySecret(Preferences &preferences, CredentialStore &credentials, QString key)
{
    const std::optional<QString> legacy = preferences.text(key);
    if (!legacy)
        co_return;
    const std::optional<QString> stored = co_await credentials.read(key);
    if (!stored || stored->isEmpty()) {
        if (legacy->isEmpty()) {
            preferences.remove(key); // nothing worth keeping
            co_return;
        }
        co_await credentials.write(key, *legacy);
    }
    // The value may have changed while the store was busy: only the copy that was moved goes.
    if (preferences.text(key) == legacy)
        preferences.remove(key);
}

} // namespace lumivare
