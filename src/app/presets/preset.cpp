/*
 * Converts presets to and from JSON and maps the categories to stored names and translated labels.
 * Reading is strict about the id, name, adjustments and field list, but lenient about the
 * category. The category also decides whether the name is translated when shown.
 */
#include "presets/preset.h"

#include "base/enum_names.h"
#include "base/json_read.h"
#include "l10n/tr.h"

#include <QJsonArray>

namespace lumivare {

namespace {

// The second column is written to stored JSON and read back by presetCategoryFromName: if a name
// changes, presets saved under the old one come back as "mine".
constexpr EnumName<PresetCategory> kCategoryRows[] = {
    {PresetCategory::natural, "natural", "Natural"}, {PresetCategory::portrait, "portrait", "Portrait"},
    {PresetCategory::bright, "bright", "Bright"},    {PresetCategory::film, "film", "Film"},
    {PresetCategory::moody, "moody", "Moody"},       {PresetCategory::bw, "bw", "B&W"},
    {PresetCategory::mine, "mine", "My looks"},
};
constexpr auto kCategoryNames = enumNames("PresetCategory", kCategoryRows);

// Makes a missing text an error that names its key, for the two texts a preset cannot do without.
QString requiredText(const QJsonObject &object, QStringView key)
{
    const auto text = json::readText(object, key);
    if (!text)
        throw json::TypeError(QStringLiteral("\"%1\" is missing").arg(key));
    return *text;
}

} // namespace

QString presetCategoryName(PresetCategory category)
{
    return kCategoryNames.name(category);
}
std::optional<PresetCategory> presetCategoryFromName(QStringView name)
{
    return kCategoryNames.fromName(name);
}
QString presetCategoryText(PresetCategory category)
{
    return kCategoryNames.text(category);
}
QString presetCategoryLabel(PresetCategory category)
{
    return l10n::tr(kCategoryNames.label(category));
}

Preset::Preset(QString id, QString name, PresetCategory category, Adjustments adjustments,
               std::optional<QStringList> fields)
    : id_(std::move(id)), name_(std::move(name)), category_(category), adjustments_(std::move(adjustments)),
      fields_(std::move(fields))
{
}

QString Preset::name() const
{
    return category_ == PresetCategory::mine ? name_ : l10n::tr(name_);
}

json::Object Preset::toJson() const
{
    json::Object object;
    // The stored name is written, not the translated one, so the JSON does not depend on the app
    // language.
    object.add("id", id_)
        .add("name", name_)
        .add("category", presetCategoryName(category_))
        .add("adjustments", adjustments_.toJson());
    if (fields_) {
        json::Array list;
        for (const QString &field : *fields_)
            list.add(field);
        object.add("fields", list);
    }
    return object;
}

Preset Preset::fromJson(const QJsonObject &object)
{
    QString id = requiredText(object, u"id");
    QString name = requiredText(object, u"name");
    PresetCategory category = PresetCategory::mine;
    // A category that is not a text, such as 3, is passed over without an error, just like an
    // unknown name such as "sepia".
    if (const QJsonValue stored = object.value("category"); stored.isString())
        category = presetCategoryFromName(stored.toString()).value_or(PresetCategory::mine);
    const auto adjustments = json::readObject(object, u"adjustments");
    if (!adjustments)
        throw json::TypeError(QStringLiteral("\"adjustments\" is missing"));
    std::optional<QStringList> fields;
    // Absent and null both leave the list unset, and toJson then writes no "fields" at all.
    if (const QJsonValue stored = object.value("fields"); !stored.isUndefined() && !stored.isNull()) {
        if (!stored.isArray())
            throw json::TypeError(QStringLiteral("\"fields\" is not a list"));
        // Makes the list exist before any item is added: a stored [] stays an empty list and is
        // written back as [], which differs from no list.
        fields.emplace();
        for (const QJsonValue &item : stored.toArray()) {
            if (!item.isString())
                throw json::TypeError(QStringLiteral("\"fields\" holds a value that is not a text"));
            fields->append(item.toString());
        }
    }
    return Preset(std::move(id), std::move(name), category, Adjustments::fromJson(*adjustments), std::move(fields));
}

} // namespace lumivare
