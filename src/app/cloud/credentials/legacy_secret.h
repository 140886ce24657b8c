#pragma once

#include <QString>

#include <QCoro/QCoroTask>

namespace lumivare {

class CredentialStore;
class Preferences;

// Moves a secret that earlier versions kept in the preferences under the key into the credential
// store under the same name. The preferences lose it only once the store has it: after a
// confirmed write, or when the store already held the item (whose value then stands). Nothing
// is asked of the store when the preferences hold no such text. Throws CredentialStoreError,
// leaving the preferences as they were.
QCoro::Task<> moveLegacySecret(Preferences &preferences, CredentialStore &credentials, QString key);

} // namespace lumivare
