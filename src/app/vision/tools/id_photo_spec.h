#pragma once
// The standard sizes of ID photos and their categories.

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace lumivare {

enum class IdCategory { passport, visa, id, profile, license };

inline constexpr std::array<IdCategory, 5> kIdCategories = {IdCategory::passport, IdCategory::visa, IdCategory::id,
                                                            IdCategory::profile, IdCategory::license};

// "passport"; "IdCategory.passport"; the translated label ("Passport", "Resume & profile" ...).
QString idCategoryName(IdCategory category);
QString idCategoryText(IdCategory category);
std::optional<IdCategory> idCategoryFromName(QStringView name);
QString idCategoryLabel(IdCategory category);

// Print geometry: 300 dots per inch on a 4 x 6 inch portrait sheet, copies 3 mm apart.
inline constexpr double kIdDotsPerInch = 300;
inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr int kIdSheetWidth = 1200;
inline constexpr int kIdSheetHeight = 1800;
inline constexpr double kIdSheetGapMm = 3;

// One standard size, immutable.
struct IdPhotoSpec {
    QString name; // the English label; also part of saved file names
    IdCategory category = IdCategory::passport;
    double widthMm = 0;
    double heightMm = 0;
    double headRatio = 0; // share of the photo's height from the top of the head to the chin
    double topMargin = 0; // share of the photo's height above the top of the head

    // "2 × 2 in" for 50.8 mm squares; else "35 × 45 mm", each side whole or with one decimal.
    QString sizeLabel() const;
    // The translated name.
    QString label() const;
    // The photo's size at 300 dpi.
    int pixelWidth() const;
    int pixelHeight() const;
    // Copies that fit the sheet: columns x rows with the gap around and between them, at least 1.
    int sheetColumns() const;
    int sheetRows() const;
    int sheetCapacity() const;

    bool operator==(const IdPhotoSpec &) const = default;
};

// The built-in sizes in their fixed order (the order of the size list).
const std::vector<IdPhotoSpec> &builtinIdPhotoSpecs();
// The first built-in size of the category.
const IdPhotoSpec &firstIdPhotoSpec(IdCategory category);

} // namespace lumivare
