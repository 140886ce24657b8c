/*
 * Finds the capture nodes under /dev, gives each card an id, and later turns such an id back into
 * a node to open. Listing opens every numbered video node briefly to ask its capabilities, and
 * falls back on sysfs for what the node itself does not tell. The two directions must agree on the
 * form of an id: what listV4l2Cards builds, resolveV4l2Id takes apart.
 */
#include "host/platform/video/v4l2_cards.h"

#include "host/platform/video/v4l2_ioctl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>

namespace lumivare::host {

namespace {

const QString kById = QStringLiteral("/dev/v4l/by-id");

// Reads /sys/class/video4linux/video2/name, say, for the node /dev/video2. It works without
// opening the node itself; an attribute that cannot be read comes back empty.
QString sysfsAttribute(const QString &node, const char *attribute)
{
    QFile file(QStringLiteral("/sys/class/video4linux/") + QFileInfo(node).fileName() + QLatin1Char('/') +
               QLatin1String(attribute));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.read(256)).trimmed();
}

// node -> its by-id link; the first link by name when several lead to one node.
QMap<QString, QString> byIdLinks()
{
    QMap<QString, QString> links;
    const QDir folder(kById);
    const QStringList names = folder.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        const QString link = folder.filePath(name);
        const QString node = QFileInfo(link).canonicalFilePath();
        // A dangling link has an empty canonical path, which the pattern rejects. The names come
        // sorted, so keeping the first link gives a node the same id on each listing.
        if (isVideoNodePath(node) && !links.contains(node))
            links.insert(node, link);
    }
    return links;
}

QStringList videoNodes()
{
    static const QRegularExpression pattern(QStringLiteral("^video(\\d+)$"));
    QList<std::pair<int, QString>> numbered;
    const QStringList names =
        QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System | QDir::Files);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (match.hasMatch())
            numbered.append({match.captured(1).toInt(), QStringLiteral("/dev/") + name});
    }
    // Sorted by number, since by name video10 would come before video2.
    std::sort(numbered.begin(), numbered.end());
    QStringList nodes;
    for (const auto &[number, node] : numbered)
        nodes << node;
    return nodes;
}

} // namespace

bool isVideoNodePath(const QString &path)
{
    static const QRegularExpression pattern(QStringLiteral("^/dev/video\\d+$"));
    return pattern.match(path).hasMatch();
}

QList<CaptureCard> listV4l2Cards()
{
    const QMap<QString, QString> links = byIdLinks();
    QList<CaptureCard> cards;
    for (const QString &node : videoNodes()) {
        const FileDescriptor fd(openVideoNode(node));
        if (!fd.valid()) {
            // Kept at once, because reading sysfs below may overwrite errno.
            const int error = errno;
            const bool mayNotOpen = captureFailureOf(error) == CaptureFailure::noPermission;
            const QString name = sysfsAttribute(node, "name");
            if (mayNotOpen && sysfsAttribute(node, "index") == QLatin1String("0"))
                cards.append({links.value(node, node), name.isEmpty() ? node : name});
            continue;
        }
        v4l2_capability caps{};
        if (xioctl(fd.get(), VIDIOC_QUERYCAP, &caps) < 0 || !canStreamVideo(caps))
            continue;
        const QString bus = fixedText(caps.bus_info, sizeof caps.bus_info);
        QString name = fixedText(caps.card, sizeof caps.card);
        if (name.isEmpty())
            name = sysfsAttribute(node, "name");
        if (name.isEmpty())
            name = node;
        // The bus is added only to an id without a link, as a node number can pass to another
        // device; V4l2Device::open compares it with the bus it finds.
        const QString id = links.contains(node) ? links.value(node)
                           : bus.isEmpty()      ? node
                                                : node + QLatin1Char('@') + bus;
        cards.append({id, name});
    }
    return cards;
}

std::optional<V4l2Target> resolveV4l2Id(const QString &id)
{
    if (id.startsWith(kById + QLatin1Char('/'))) {
        if (QFileInfo(id).absolutePath() != kById)
            return std::nullopt; // no "..", no deeper folder
        // The link is followed at each call, so the id still finds the card after its node number
        // changed, and no bus needs checking.
        const QString node = QFileInfo(id).canonicalFilePath();
        if (!isVideoNodePath(node))
            return std::nullopt;
        return V4l2Target{node, QString()};
    }
    // "/dev/video2@usb-0000:00:14.0-3" splits into the node /dev/video2 and the bus
    // usb-0000:00:14.0-3; a plain "/dev/video2" leaves the bus empty.
    const qsizetype at = id.indexOf(QLatin1Char('@'));
    const QString node = at < 0 ? id : id.left(at);
    if (!isVideoNodePath(node))
        return std::nullopt;
    return V4l2Target{node, at < 0 ? QString() : id.mid(at + 1)};
}

} // namespace lumivare::host
