#pragma once
// A colour reference: named Lab statistics that colour match moves a photo towards. Built-in
// references belong to a category and are shown in the app language; the user's own are measured
// from image files and shown as typed.

#include "base/json_text.h"
#include "engine/model/lab_stats.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace lumivare {

enum class ColorRefCategory { hot, street, green, sea, day, travel, food, pet };

// "hot" ...: the member name.
QString colorRefCategoryName(ColorRefCategory category);
// "ColorRefCategory.hot"
QString colorRefCategoryText(ColorRefCategory category);
// The translated label: "Hot", "Street", "Green", "Sea", "Day", "Travel", "Food", "Pet".
QString colorRefCategoryLabel(ColorRefCategory category);

class ColorRef {
public:
    ColorRef(QString id, QString name, LabStats stats, std::optional<ColorRefCategory> category = std::nullopt);

    const QString &id() const { return id_; }
    // Through tr for a built-in reference, as typed for a user's.
    QString name() const;
    const QString &storedName() const { return name_; }
    const LabStats &stats() const { return stats_; }
    const std::optional<ColorRefCategory> &category() const { return category_; }

    // {"id", "name", "stats"}, the statistics in their positional form; never the category.
    json::Object toJson() const;
    // "id" and "name" texts, "stats" a list of six numbers; json::TypeError otherwise. No category.
    static ColorRef fromJson(const QJsonObject &object);

    // The 24 references of the program, in display order.
    static const QList<ColorRef> &builtIn();

    friend bool operator==(const ColorRef &, const ColorRef &) = default;

private:
    QString id_;
    QString name_;
    LabStats stats_;
    std::optional<ColorRefCategory> category_;
};

} // namespace lumivare
