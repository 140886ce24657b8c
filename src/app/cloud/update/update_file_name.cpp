/*
 * Picks a file name for the archive from the address, falling back to the version and then to a
 * fixed name.
 */
#include "cloud/update/update_file_name.h"

namespace lumivare {

namespace {

QString lastComponent(const QString &text)
{
    const qsizetype cut = std::max(text.lastIndexOf(u'/'), text.lastIndexOf(u'\\'));
    return cut < 0 ? text : text.mid(cut + 1);
}

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(QChar(0));
}

} // namespace

QString updateFileName(const QUrl &url, const QString &version)
{
    // Decoded before the cut, so "%2F" counts as a separator: "/dl/x%2Fapp.tar.gz" gives
    // "app.tar.gz".
    const QString path = url.path(QUrl::FullyDecoded);
    QString name = lastComponent(path.mid(path.lastIndexOf(u'/') + 1));
    if (name.isEmpty())
        name = lastComponent(QStringLiteral("Lumivare-") + version);
    return isPlainName(name) ? name : QStringLiteral("Lumivare-update.tar.gz");
}

} // namespace lumivare
