#pragma once

#include <QHash>
#include <QString>

#include <unordered_map>

namespace lumivare::l10n {

struct TextPair {
    const char *english;
    const char *vietnamese;
};

struct QStringHash {
    size_t operator()(const QString &text) const noexcept { return qHash(text); }
};
using TranslationTable = std::unordered_map<QString, QString, QStringHash>;

// The constant tables, merged in this order (a later table's text wins for a repeated key).
// First: the application core; second: the engine, vision, camera and booth services;
// third: the screens, the kiosk and the cloud services; fourth: the screens that came after.
extern const TextPair kViTable1[];
extern const size_t kViTable1Size;
extern const TextPair kViTable2[];
extern const size_t kViTable2Size;
extern const TextPair kViTable3[];
extern const size_t kViTable3Size;
extern const TextPair kViTable4[];
extern const size_t kViTable4Size;

// The merged English-to-Vietnamese table, built on first use.
const TranslationTable &viTable();

// Merges tables in order, a later one winning (exposed for tests).
TranslationTable mergeTables(std::initializer_list<std::pair<const TextPair *, size_t>> tables);

} // namespace lumivare::l10n
