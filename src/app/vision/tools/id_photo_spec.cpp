/*
 * Describes the printable sizes as a table of millimetres and shares, and derives labels, pixel
 * sizes and copies per sheet from it on demand. Nothing derived is stored, so a changed row
 * carries through to the photo and the sheet grid. Category names, texts and labels likewise come
 * from a single table used in both directions, to and from a name.
 */
#include "vision/tools/id_photo_spec.h"

#include "base/enum_names.h"
#include "l10n/tr.h"

#include <cmath>

namespace lumivare {

namespace {

constexpr EnumName<IdCategory> kCategoryRows[] = {
    {IdCategory::passport, "passport", "Passport"},
    {IdCategory::visa, "visa", "Visa"},
    {IdCategory::id, "id", "ID"},
    {IdCategory::profile, "profile", "Resume & profile"},
    {IdCategory::license, "license", "Driver's license"},
};
constexpr auto kCategoryNames = enumNames("IdCategory", kCategoryRows);

// Whole numbers without decimals, others with one.
QString millimetres(double value)
{
    return value == std::floor(value) ? QString::number(value, 'f', 0) : QString::number(value, 'f', 1);
}

// The sheet (101.6 x 152.4 mm) less the one gap more than there are copies.
constexpr double kUsableWidthMm = 98.6;
constexpr double kUsableHeightMm = 149.4;

// How many copies of the length fit the usable length, each with its gap; at least 1.
int fitting(double usableMm, double copyMm)
{
    // Each copy is counted with one gap: 50.8 mm gives 98.6 / 53.8 = 1.83, so 1 across, and 149.4
    // / 53.8 = 2.77, so 2 down. A length too long for the sheet still counts as 1.
    return std::max(1, int(std::floor(usableMm / (copyMm + kIdSheetGapMm))));
}

// Rounds to the nearest whole dot: 35 mm is 413.39, so 413, and 50.8 mm is 600.
int dots(double millimetresLength)
{
    return int(std::lround(millimetresLength / kMillimetresPerInch * kIdDotsPerInch));
}

} // namespace

QString idCategoryName(IdCategory category)
{
    return kCategoryNames.name(category);
}
QString idCategoryText(IdCategory category)
{
    return kCategoryNames.text(category);
}
std::optional<IdCategory> idCategoryFromName(QStringView name)
{
    return kCategoryNames.fromName(name);
}
// Only the label is translated; the name and the text do not depend on the language.
QString idCategoryLabel(IdCategory category)
{
    return l10n::tr(kCategoryNames.label(category));
}

QString IdPhotoSpec::sizeLabel() const
{
    // Exact comparison works because the table writes the same literal 50.8.
    if (widthMm == 50.8 && heightMm == 50.8)
        return QStringLiteral("2 × 2 in");
    return millimetres(widthMm) + QStringLiteral(" × ") + millimetres(heightMm) + QStringLiteral(" mm");
}

QString IdPhotoSpec::label() const
{
    return l10n::tr(name);
}

int IdPhotoSpec::pixelWidth() const
{
    return dots(widthMm);
}

int IdPhotoSpec::pixelHeight() const
{
    return dots(heightMm);
}

int IdPhotoSpec::sheetColumns() const
{
    // Width is set against width only; a turned copy is not tried, even where more would fit.
    return fitting(kUsableWidthMm, widthMm);
}

int IdPhotoSpec::sheetRows() const
{
    return fitting(kUsableHeightMm, heightMm);
}

int IdPhotoSpec::sheetCapacity() const
{
    return std::max(1, sheetColumns() * sheetRows());
}

const std::vector<IdPhotoSpec> &builtinIdPhotoSpecs()
{
    using C = IdCategory;
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid. After the category come width and height in millimetres, headRatio and topMargin; the
    // last two add up to less than 1 in every row, which leaves room below the chin. Moving rows
    // can change what firstIdPhotoSpec answers.
    static const std::vector<IdPhotoSpec> specs = {
        {"ICAO passport", C::passport, 35, 45, 0.74, 0.08},
        {"US passport", C::passport, 50.8, 50.8, 0.60, 0.12},
        {"Vietnam passport", C::passport, 40, 60, 0.55, 0.12},
        {"China passport", C::passport, 33, 48, 0.66, 0.08},
        {"Schengen visa", C::visa, 35, 45, 0.74, 0.08},
        {"US visa", C::visa, 50.8, 50.8, 0.60, 0.12},
        {"UK visa", C::visa, 35, 45, 0.72, 0.08},
        {"China visa", C::visa, 33, 48, 0.66, 0.08},
        {"Japan visa", C::visa, 45, 45, 0.62, 0.12},
        {"Vietnam ID card", C::id, 30, 40, 0.62, 0.10},
        {"1-inch", C::id, 25, 35, 0.62, 0.10},
        {"Small 1-inch", C::id, 22, 32, 0.62, 0.10},
        {"2-inch", C::id, 35, 49, 0.62, 0.10},
        {"Large 2-inch", C::id, 35, 53, 0.60, 0.10},
        {QStringLiteral("Profile 3 × 4 cm"), C::profile, 30, 40, 0.58, 0.12},
        {QStringLiteral("Profile 4 × 6 cm"), C::profile, 40, 60, 0.50, 0.12},
        {QStringLiteral("Square 5 × 5 cm"), C::profile, 50, 50, 0.55, 0.14},
        {"Vietnam license", C::license, 30, 40, 0.62, 0.10},
        {"US license", C::license, 50.8, 50.8, 0.60, 0.12},
    };
    return specs;
}

const IdPhotoSpec &firstIdPhotoSpec(IdCategory category)
{
    // The first match in table order wins, so visa gives "Schengen visa".
    for (const IdPhotoSpec &spec : builtinIdPhotoSpecs())
        if (spec.category == category)
            return spec;
    return builtinIdPhotoSpecs().front(); // every category has sizes
}

} // namespace lumivare
