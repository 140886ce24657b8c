/*
 * Holds the built-in colour references and the conversion of a reference to and from JSON. One
 * table of categories gives the stored name, the debug text and the label, and the label passes
 * through the translation only when it is asked for. Whether a reference has a category decides
 * how its name is shown. JSON carries no category, so whatever is read back counts as the user's
 * own.
 */
#include "presets/color_ref.h"

#include "base/enum_names.h"
#include "base/json_read.h"
#include "l10n/tr.h"

namespace lumivare {

namespace {

// Each row holds the member, its name and its English label; a new category needs a row here for
// the three functions below to serve it.
constexpr EnumName<ColorRefCategory> kCategoryRows[] = {
    {ColorRefCategory::hot, "hot", "Hot"},       {ColorRefCategory::street, "street", "Street"},
    {ColorRefCategory::green, "green", "Green"}, {ColorRefCategory::sea, "sea", "Sea"},
    {ColorRefCategory::day, "day", "Day"},       {ColorRefCategory::travel, "travel", "Travel"},
    {ColorRefCategory::food, "food", "Food"},    {ColorRefCategory::pet, "pet", "Pet"},
};
constexpr auto kCategoryNames = enumNames("ColorRefCategory", kCategoryRows);

// Makes a built-in reference: the key "amber" becomes the id "sys-amber", which cannot clash with
// the "mine-" ids of ColorRefStore. The name is decoded as UTF-8 because one of them, "Café", is
// not plain ASCII; keys must stay within Latin-1.
ColorRef sys(const char *key, const char *name, ColorRefCategory category, LabStats stats)
{
    return ColorRef(QStringLiteral("sys-") + QLatin1String(key), QString::fromUtf8(name), stats, category);
}

QList<ColorRef> makeBuiltIn()
{
    using C = ColorRefCategory;
    // The six numbers of a row fill LabStats by position, so their order must match its members.
    // Keys have to be unique, as they become the ids.
    return {
        sys("amber", "Amber Street", C::hot, {52, 20, 8, 8, 22, 14}),
        sys("cocoa", "Cocoa", C::hot, {42, 19, 10, 8, 18, 12}),
        sys("linen", "Linen", C::hot, {64, 16, 3, 5, 12, 8}),
        sys("concrete", "Concrete", C::street, {50, 22, 0, 4, 3, 6}),
        sys("night-teal", "Night Teal", C::street, {40, 24, -6, 9, -6, 12}),
        sys("brick", "Brick", C::street, {48, 21, 12, 9, 16, 12}),
        sys("forest", "Forest", C::green, {45, 20, -12, 10, 16, 12}),
        sys("matcha", "Matcha", C::green, {58, 17, -8, 7, 18, 10}),
        sys("fern", "Fern", C::green, {52, 22, -15, 12, 22, 14}),
        sys("lagoon", "Lagoon", C::sea, {58, 20, -10, 10, -14, 14}),
        sys("coast", "Coast", C::sea, {66, 16, -4, 6, -6, 10}),
        sys("deep-blue", "Deep Blue", C::sea, {42, 22, -2, 8, -22, 14}),
        sys("morning", "Morning", C::day, {64, 18, 2, 5, 10, 9}),
        sys("noon", "Noon", C::day, {60, 24, 1, 6, 6, 12}),
        sys("golden", "Golden Hour", C::day, {56, 20, 12, 8, 30, 14}),
        sys("postcard", "Postcard", C::travel, {60, 22, 6, 10, 14, 16}),
        sys("desert", "Desert", C::travel, {58, 18, 10, 7, 26, 12}),
        sys("old-town", "Old Town", C::travel, {50, 19, 6, 6, 14, 10}),
        sys("warm-table", "Warm Table", C::food, {55, 21, 14, 10, 26, 14}),
        sys("fresh", "Fresh", C::food, {62, 20, -2, 10, 14, 14}),
        sys("cafe", "Café", C::food, {46, 20, 9, 7, 16, 10}),
        sys("soft-fur", "Soft Fur", C::pet, {60, 17, 5, 5, 12, 8}),
        sys("sunny-yard", "Sunny Yard", C::pet, {60, 22, 2, 8, 20, 14}),
        sys("cozy", "Cozy", C::pet, {50, 18, 10, 6, 18, 10}),
    };
}

// Turns an absent text into a json::TypeError that names the key, so fromJson needs no check of
// its own.
QString requiredText(const QJsonObject &object, QStringView key)
{
    const auto text = json::readText(object, key);
    if (!text)
        throw json::TypeError(QStringLiteral("\"%1\" is missing").arg(key));
    return *text;
}

} // namespace

QString colorRefCategoryName(ColorRefCategory category)
{
    return kCategoryNames.name(category);
}
QString colorRefCategoryText(ColorRefCategory category)
{
    return kCategoryNames.text(category);
}
QString colorRefCategoryLabel(ColorRefCategory category)
{
    return l10n::tr(kCategoryNames.label(category));
}

ColorRef::ColorRef(QString id, QString name, LabStats stats, std::optional<ColorRefCategory> category)
    : id_(std::move(id)), name_(std::move(name)), stats_(stats), category_(category)
{
}

QString ColorRef::name() const
{
    // The category stands for "built-in" here: a user's reference has none, and a name typed as
    // "Forest" stays as typed in every language.
    return category_ ? l10n::tr(name_) : name_;
}

json::Object ColorRef::toJson() const
{
    json::Object object;
    // Writes the stored name and not name(), or the file would hold the text of whichever language
    // was active.
    object.add("id", id_).add("name", name_).add("stats", json::Array::ofReals(stats_.toList()));
    return object;
}

// The first problem found throws, so a half-filled reference is never returned. A built-in
// reference sent through toJson and back loses its category: it no longer compares equal to the
// original, and its name is no longer translated.
ColorRef ColorRef::fromJson(const QJsonObject &object)
{
    QString id = requiredText(object, u"id");
    QString name = requiredText(object, u"name");
    const auto stats = json::readReals(object, u"stats");
    if (!stats)
        throw json::TypeError(QStringLiteral("\"stats\" is missing"));
    // Checked before fromList, which takes the numbers by position: a list of five or seven is
    // refused here.
    if (stats->size() != 6)
        throw json::TypeError(QStringLiteral("\"stats\" does not hold six numbers"));
    return ColorRef(std::move(id), std::move(name), LabStats::fromList(*stats));
}

const QList<ColorRef> &ColorRef::builtIn()
{
    // Built once at the first call; the returned reference stays valid until the program ends.
    static const QList<ColorRef> references = makeBuiltIn();
    return references;
}

} // namespace lumivare
