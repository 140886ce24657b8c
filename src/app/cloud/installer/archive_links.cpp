/*
 * Follows symbolic links on names alone, without touching the disk: a path is a list of names
 * below the folder, and an empty list is the folder itself. add() stores a link and then runs all
 * the stored ones through resolve() again, while passesThrough() looks up the folders leading to a
 * path in the same table.
 */
#include "cloud/installer/archive_links.h"

#include "cloud/installer/archive_extract.h"

namespace lumivare {

namespace {

// More links in a row than this count as a circle (the kernel stops at 40 as well).
constexpr int kMostHops = 40;

} // namespace

std::optional<QStringList> ArchiveLinks::resolve(const QStringList &base, const QString &target) const
{
    if (target.isEmpty() || target.startsWith(u'/'))
        return std::nullopt;
    QStringList current = base;
    QStringList pending = target.split(u'/', Qt::SkipEmptyParts);
    int hops = 0;
    while (!pending.isEmpty()) {
        const QString part = pending.takeFirst();
        if (part == u".")
            continue;
        if (part == u"..") {
            if (current.isEmpty())
                return std::nullopt;
            current.removeLast();
            continue;
        }
        current.append(part);
        const auto link = links_.constFind(current.join(u'/'));
        if (link == links_.constEnd())
            continue;
        if (++hops > kMostHops || link->second.startsWith(u'/'))
            return std::nullopt;
        // With a link a/l -> ../b and the target a/l/c, current shrinks from [a, l] to [a],
        // pending becomes [.., b, c] and the walk ends at [b, c].
        current.removeLast(); // the link's own folder is where its target starts
        pending = link->second.split(u'/', Qt::SkipEmptyParts) + pending;
    }
    return current;
}

void ArchiveLinks::add(const QStringList &path, const QString &target)
{
    links_.insert(path.join(u'/'), {path, target});
    for (const auto &[linkPath, linkTarget] : std::as_const(links_))
        if (!resolve(linkPath.mid(0, linkPath.size() - 1), linkTarget))
            throw UnsafeArchiveError(
                QStringLiteral("The update holds a link leading outside: %1").arg(linkPath.join(u'/')));
}

bool ArchiveLinks::passesThrough(const QStringList &path) const
{
    // Stops before the full length: the last name may itself be a link, as only the folders before
    // it would be written through.
    for (qsizetype length = 1; length < path.size(); ++length)
        if (links_.contains(path.mid(0, length).join(u'/')))
            return true;
    return false;
}

} // namespace lumivare
