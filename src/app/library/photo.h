#pragma once
// One photo of the library and the view settings of the filmstrip and projects grid.

#include "engine/model/adjustments.h"
#include "vision/quality_issue.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <set>

namespace lumivare {

using QualityIssues = std::set<QualityIssue>;

// A mutable record shared by reference between the library (whose list owns it) and every
// screen and service that holds it. Its path is its identity.
struct Photo {
    QString path;
    QDateTime modified{}; // sort time, UTC
    Adjustments adjustments{};
    std::optional<QString> lookId{};
    double intensity = 1.0;
    std::optional<QString> exportedPath{}; // last edited copy written by the export service
    qint64 revision = 0;                   // changes of the source pixels (erase, liquify)
    int rating = 0;                        // 0 to 5, 0 = not rated
    bool marked = false;
    std::optional<QualityIssues> issues{}; // absent = never checked, empty = checked and clean
    bool uploadAnyway = false;

    bool isEdited() const { return !adjustments.isIdentity(); }
    // The last component of the path.
    QString fileName() const;
};

using PhotoPtr = std::shared_ptr<Photo>;

enum class PhotoSort { newest, oldest, name };
enum class PhotoFilter { all, rated, marked, edited, unedited };
enum class PhotoFormat { all, jpeg, other };

inline constexpr std::array<PhotoSort, 3> kPhotoSorts = {PhotoSort::newest, PhotoSort::oldest, PhotoSort::name};
inline constexpr std::array<PhotoFilter, 5> kPhotoFilters = {PhotoFilter::all, PhotoFilter::rated, PhotoFilter::marked,
                                                             PhotoFilter::edited, PhotoFilter::unedited};
inline constexpr std::array<PhotoFormat, 3> kPhotoFormats = {PhotoFormat::all, PhotoFormat::jpeg, PhotoFormat::other};

// "PhotoSort.newest", ...
QString photoSortText(PhotoSort sort);
QString photoFilterText(PhotoFilter filter);
QString photoFormatText(PhotoFormat format);
// The translated labels: "Newest first", "All photos", "JPG", ...
QString photoSortLabel(PhotoSort sort);
QString photoFilterLabel(PhotoFilter filter);
QString photoFormatLabel(PhotoFormat format);

// The lower-case extension of the file name, from the last dot on (".jpg"); empty when the name
// has no dot or its only dot is the leading one.
QString fileExtension(const QString &path);
// One of ".jpg", ".jpeg", ".png", ".tif", ".tiff", ".webp", ".bmp", in any case of letters.
bool isImageFile(const QString &path);

bool passesFormat(const Photo &photo, PhotoFormat format);
bool passesFilter(const Photo &photo, PhotoFilter filter);

} // namespace lumivare
