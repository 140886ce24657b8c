/*
 * Turns the view settings of the photo list into texts and labels, and decides which photos pass
 * them. Three constant tables pair each enum value with its text and its English label, and the
 * functions for text and label read the same table. The format checks work on the path alone
 * through fileExtension(), while passesFilter() looks at the photo's rating, mark and edits.
 * Nothing here changes a photo or opens a file.
 */
#include "library/photo.h"

#include "base/enum_names.h"
#include "l10n/tr.h"

namespace lumivare {

QString Photo::fileName() const
{
    // Without a slash lastIndexOf() gives -1, so mid(0) returns the whole path.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

namespace {

// The labels stay in English here and go through l10n::tr() at each call, so the tables can be
// compile-time constants.
constexpr EnumName<PhotoSort> kSortRows[] = {
    {PhotoSort::newest, "newest", "Newest first"},
    {PhotoSort::oldest, "oldest", "Oldest first"},
    {PhotoSort::name, "name", "Name"},
};
constexpr auto kSortNames = enumNames("PhotoSort", kSortRows);

constexpr EnumName<PhotoFilter> kFilterRows[] = {
    {PhotoFilter::all, "all", "All photos"},           {PhotoFilter::rated, "rated", "Rated"},
    {PhotoFilter::marked, "marked", "Marked"},         {PhotoFilter::edited, "edited", "Edited"},
    {PhotoFilter::unedited, "unedited", "Not edited"},
};
constexpr auto kFilterNames = enumNames("PhotoFilter", kFilterRows);

constexpr EnumName<PhotoFormat> kFormatRows[] = {
    {PhotoFormat::all, "all", "ALL"},
    {PhotoFormat::jpeg, "jpeg", "JPG"},
    {PhotoFormat::other, "other", "PNG/TIFF"},
};
constexpr auto kFormatNames = enumNames("PhotoFormat", kFormatRows);

// Expects the form fileExtension() returns: lower case, with the dot.
bool isJpegExtension(const QString &extension)
{
    return extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg");
}

} // namespace

QString photoSortText(PhotoSort sort)
{
    return kSortNames.text(sort, PhotoSort::newest);
}
QString photoFilterText(PhotoFilter filter)
{
    return kFilterNames.text(filter, PhotoFilter::all);
}
QString photoFormatText(PhotoFormat format)
{
    return kFormatNames.text(format, PhotoFormat::all);
}

QString photoSortLabel(PhotoSort sort)
{
    return l10n::tr(kSortNames.label(sort));
}
QString photoFilterLabel(PhotoFilter filter)
{
    return l10n::tr(kFilterNames.label(filter));
}
QString photoFormatLabel(PhotoFormat format)
{
    return l10n::tr(kFormatNames.label(format));
}

// "/a.b/Photo.Final.JPG" gives ".jpg". The folder is cut off first, because otherwise the dot in
// "/a.b/photo" would count as the start of an extension.
QString fileExtension(const QString &path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // -1 means no dot and 0 a leading one, so a file named just ".jpg" has no extension and is no
    // image.
    if (dot <= 0)
        return {};
    return name.mid(dot).toLower();
}

bool isImageFile(const QString &path)
{
    static const std::array<QLatin1String, 7> extensions = {
        QLatin1String(".jpg"),  QLatin1String(".jpeg"), QLatin1String(".png"), QLatin1String(".tif"),
        QLatin1String(".tiff"), QLatin1String(".webp"), QLatin1String(".bmp"),
    };
    const QString extension = fileExtension(path);
    for (const QLatin1String &known : extensions)
        if (extension == known)
            return true;
    return false;
}

// PhotoFormat::other takes whatever is not JPEG, a path without an extension included; it does not
// test for PNG or TIFF.
bool passesFormat(const Photo &photo, PhotoFormat format)
{
    switch (format) {
    case PhotoFormat::all:
        return true;
    case PhotoFormat::jpeg:
        return isJpegExtension(fileExtension(photo.path));
    case PhotoFormat::other:
        return !isJpegExtension(fileExtension(photo.path));
    }
    // Reached only with a value outside the enum, which then hides nothing.
    return true;
}

bool passesFilter(const Photo &photo, PhotoFilter filter)
{
    switch (filter) {
    case PhotoFilter::all:
        return true;
    case PhotoFilter::rated:
        return photo.rating >= 1;
    case PhotoFilter::marked:
        return photo.marked;
    case PhotoFilter::edited:
        return !(photo.adjustments == Adjustments::defaults()) || photo.revision > 0;
    case PhotoFilter::unedited:
        return photo.adjustments == Adjustments::defaults();
    }
    return true;
}

} // namespace lumivare
