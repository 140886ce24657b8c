#pragma once

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace lumivare::l10n {

// Placeholder values for tr, in the order they are filled in: tr("Hi {name}", {{"name", who}}).
using TrArgs = std::vector<std::pair<QString, QVariant>>;

// The user text in the app language: the Vietnamese text of the table when the language is
// Vietnamese and the table has the text, else the text itself; then every "{name}" is replaced
// by its argument. Placeholders without an argument stay as they are.
QString tr(const QString &text, const TrArgs &args = {});

// Fills the placeholders only; tr uses it after the lookup.
QString fillPlaceholders(QString text, const TrArgs &args);

} // namespace lumivare::l10n
