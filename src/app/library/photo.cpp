#include "library/photo.h"

#include "l10n/tr.h"

namespace lumivare {

QString Photo::fileName() const
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

namespace {

const char *sortName(PhotoSort sort)
{
    switch (sort) {
    case PhotoSort::newest: return "newest";
    case PhotoSort::oldest: return "oldest";
    case PhotoSort::name: return "name";
    }
    return "newest";
}

const char *filterName(PhotoFilter filter)
{
    switch (filter) {
    case PhotoFilter::all: return "all";
    case PhotoFilter::rated: return "rated";
    case PhotoFilter::marked: return "marked";
    case PhotoFilter::edited: return "edited";
    case PhotoFilter::unedited: return "unedited";
    }
    return "all";
}

const char *formatName(PhotoFormat format)
{
    switch (format) {
    case PhotoFormat::all: return "all";
    case PhotoFormat::jpeg: return "jpeg";
    case PhotoFormat::other: return "other";
    }
    return "all";
}

bool isJpegExtension(const QString &extension)
{
    return extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg");
}

} // namespace

QString photoSortText(PhotoSort sort)
{
    return QStringLiteral("PhotoSort.") + QLatin1String(sortName(sort));
}

QString photoFilterText(PhotoFilter filter)
{
    return QStringLiteral("PhotoFilter.") + QLatin1String(filterName(filter));
}

QString photoFormatText(PhotoFormat format)
{
    return QStringLiteral("PhotoFormat.") + QLatin1String(formatName(format));
}

QString photoSortLabel(PhotoSort sort)
{
    switch (sort) {
    case PhotoSort::newest: return l10n::tr(QStringLiteral("Newest first"));
    case PhotoSort::oldest: return l10n::tr(QStringLiteral("Oldest first"));
    case PhotoSort::name: return l10n::tr(QStringLiteral("Name"));
    }
    return {};
}

QString photoFilterLabel(PhotoFilter filter)
{
    switch (filter) {
    case PhotoFilter::all: return l10n::tr(QStringLiteral("All photos"));
    case PhotoFilter::rated: return l10n::tr(QStringLiteral("Rated"));
    case PhotoFilter::marked: return l10n::tr(QStringLiteral("Marked"));
    case PhotoFilter::edited: return l10n::tr(QStringLiteral("Edited"));
    case PhotoFilter::unedited: return l10n::tr(QStringLiteral("Not edited"));
    }
    return {};
}

QString photoFormatLabel(PhotoFormat format)
{
    switch (format) {
    case PhotoFormat::all: return l10n::tr(QStringLiteral("ALL"));
    case PhotoFormat::jpeg: return l10n::tr(QStringLiteral("JPG"));
    case PhotoFormat::other: return l10n::tr(QStringLiteral("PNG/TIFF"));
    }
    return {};
}

QString fileExtension(const QString &path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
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

bool passesFormat(const Photo &photo, PhotoFormat format)
{
    switch (format) {
    case PhotoFormat::all: return true;
    case PhotoFormat::jpeg: return isJpegExtension(fileExtension(photo.path));
    case PhotoFormat::other: return !isJpegExtension(fileExtension(photo.path));
    }
    return true;
}

bool passesFilter(const Photo &photo, PhotoFilter filter)
{
    switch (filter) {
    case PhotoFilter::all: return true;
    case PhotoFilter::rated: return photo.rating >= 1;
    case PhotoFilter::marked: return photo.marked;
    case PhotoFilter::edited: return !(photo.adjustments == Adjustments::defaults()) || photo.revision > 0;
    case PhotoFilter::unedited: return photo.adjustments == Adjustments::defaults();
    }
    return true;
}

} // namespace lumivare
