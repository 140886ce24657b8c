/*
 * Looks a text up in the Vietnamese table when the app language calls for it, with the English
 * text itself as the key, then fills its placeholders.
 */
#include "l10n/tr.h"

#include "l10n/language.h"
#include "l10n/vi_table.h"

namespace lumivare::l10n {

namespace {

QString valueText(const QVariant &value)
{
    // Writes the shortest digits that read back as the same double, so 0.5 stays "0.5".
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return value.toString();
}

} // namespace

QString fillPlaceholders(QString text, const TrArgs &args)
{
    // Arguments are filled in one after another, so a value that contains a later argument's
    // "{name}" has that replaced too.
    for (const auto &[name, value] : args)
        text.replace("{" + name + "}", valueText(value));
    return text;
}

QString tr(const QString &text, const TrArgs &args)
{
    QString result = text;
    if (Language::instance().isVietnamese()) {
        const auto &table = viTable();
        const auto it = table.find(text);
        if (it != table.end())
            result = it->second;
    }
    return fillPlaceholders(std::move(result), args);
}

} // namespace lumivare::l10n
