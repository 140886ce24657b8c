#pragma once
// A preset ("look" to the user): a named Adjustments record in a category. Built-in presets
// carry English names shown in the app language; the user's own are shown as typed.

#include "base/json_text.h"
#include "engine/model/adjustments.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumivare {

// In display order.
enum class PresetCategory { natural, portrait, bright, film, moody, bw, mine };

// "natural" ... "mine": the stored form.
QString presetCategoryName(PresetCategory category);
std::optional<PresetCategory> presetCategoryFromName(QStringView name);
// "PresetCategory.natural"
QString presetCategoryText(PresetCategory category);
// The translated label: "Natural", "Portrait", "Bright", "Film", "Moody", "B&W", "My looks".
QString presetCategoryLabel(PresetCategory category);

class Preset {
public:
    Preset(QString id, QString name, PresetCategory category, Adjustments adjustments,
           std::optional<QStringList> fields = std::nullopt);

    const QString &id() const { return id_; }
    // The stored name as typed for `mine`, through tr for every other category.
    QString name() const;
    const QString &storedName() const { return name_; }
    PresetCategory category() const { return category_; }
    const Adjustments &adjustments() const { return adjustments_; }
    // Read from stored JSON and written back unchanged; nothing else uses it.
    const std::optional<QStringList> &fields() const { return fields_; }

    // {"id", "name", "category", "adjustments", "fields" only when set}, in that order.
    json::Object toJson() const;
    // "id" and "name" texts, "adjustments" an object, "fields" (when not null) an array of
    // texts; anything else throws json::TypeError. A missing or unknown category is `mine`.
    static Preset fromJson(const QJsonObject &object);

    // The 17 presets of the program, in display order.
    static const QList<Preset> &builtIns();

    friend bool operator==(const Preset &, const Preset &) = default;

private:
    QString id_;
    QString name_;
    PresetCategory category_;
    Adjustments adjustments_;
    std::optional<QStringList> fields_;
};

} // namespace lumivare
