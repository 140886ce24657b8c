#include "cloud/installer/archive_extract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <optional>

namespace lumivare {

namespace {

struct FreeReader {
    void operator()(archive *reader) const { archive_read_free(reader); }
};
struct FreeWriter {
    void operator()(archive *writer) const { archive_write_free(writer); }
};
using Archive = std::unique_ptr<archive, FreeReader>;
using DiskWriter = std::unique_ptr<archive, FreeWriter>;

QString textOf(const char *utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

QString errorOf(archive *handle)
{
    const char *text = archive_error_string(handle);
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown error");
}

// The components of a path relative to the folder after "." and ".." are applied, or an empty
// list when it is absolute or climbs out. `base` are the components it is relative to.
std::optional<QStringList> resolveInside(const QStringList &base, const QString &path)
{
    if (path.isEmpty() || path.startsWith(u'/'))
        return std::nullopt;
    QStringList parts = base;
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        if (part == u"..") {
            if (parts.isEmpty())
                return std::nullopt;
            parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    return parts;
}

// An entry's own path: relative, without "..", not the folder itself.
std::optional<QStringList> entryPath(const QString &path)
{
    if (path.startsWith(u'/'))
        return std::nullopt;
    const QStringList raw = path.split(u'/', Qt::SkipEmptyParts);
    if (raw.contains(QStringLiteral("..")))
        return std::nullopt;
    auto parts = resolveInside({}, path);
    if (!parts || parts->isEmpty())
        return std::nullopt;
    return parts;
}

void copyData(archive *reader, archive *writer, const QString &name)
{
    const void *block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        const int status = archive_read_data_block(reader, &block, &size, &offset);
        if (status == ARCHIVE_EOF)
            return;
        if (status < ARCHIVE_WARN)
            throw Error(QStringLiteral("Could not read %1 from the update: %2").arg(name, errorOf(reader)));
        if (archive_write_data_block(writer, block, size, offset) < ARCHIVE_WARN)
            throw Error(QStringLiteral("Could not write %1: %2").arg(name, errorOf(writer)));
    }
}

} // namespace

void extractArchive(const QString &archivePath, const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw FileSystemError(QStringLiteral("Could not create %1").arg(folder));
    // libarchive refuses to write through any link on an entry's path, so the folder's own path
    // is given without links (a home folder may well be one).
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        throw FileSystemError(QStringLiteral("Could not create %1").arg(folder));

    Archive reader(archive_read_new());
    DiskWriter writer(archive_write_disk_new());
    if (!reader || !writer)
        throw Error(QStringLiteral("Out of memory while opening the update"));
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_format_tar(reader.get());
    // Entries are written under the folder's absolute path (the work runs off the UI thread, so
    // no change of working folder); the entry checks below stand in for libarchive's own
    // refusal of absolute paths.
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME |
                                                     ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                     ARCHIVE_EXTRACT_SECURE_SYMLINKS);
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), 1 << 16) != ARCHIVE_OK)
        throw Error(QStringLiteral("Could not open the update: %1").arg(errorOf(reader.get())));

    archive_entry *entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status < ARCHIVE_WARN)
            throw Error(QStringLiteral("Could not read the update: %1").arg(errorOf(reader.get())));

        const QString name = textOf(archive_entry_pathname_utf8(entry));
        const auto parts = entryPath(name);
        if (!parts)
            throw UnsafeArchiveError(QStringLiteral("The update holds an entry outside its folder: %1").arg(name));
        const QString hardlink = textOf(archive_entry_hardlink_utf8(entry));
        const mode_t type = archive_entry_filetype(entry);
        if (!hardlink.isEmpty()) {
            const auto target = entryPath(hardlink);
            if (!target)
                throw UnsafeArchiveError(QStringLiteral("The update holds a link leading outside: %1").arg(name));
            archive_entry_set_hardlink_utf8(entry, (root + u'/' + target->join(u'/')).toUtf8().constData());
        } else if (type == AE_IFLNK) {
            const QStringList base = parts->mid(0, parts->size() - 1);
            if (!resolveInside(base, textOf(archive_entry_symlink_utf8(entry))))
                throw UnsafeArchiveError(QStringLiteral("The update holds a link leading outside: %1").arg(name));
        } else if (type != AE_IFREG && type != AE_IFDIR) {
            throw UnsafeArchiveError(QStringLiteral("The update holds an entry of an unknown kind: %1").arg(name));
        }
        archive_entry_set_pathname_utf8(entry, (root + u'/' + parts->join(u'/')).toUtf8().constData());

        if (archive_write_header(writer.get(), entry) < ARCHIVE_WARN)
            throw Error(QStringLiteral("Could not write %1: %2").arg(name, errorOf(writer.get())));
        if (archive_entry_size(entry) > 0 && hardlink.isEmpty())
            copyData(reader.get(), writer.get(), name);
        if (archive_write_finish_entry(writer.get()) < ARCHIVE_WARN)
            throw Error(QStringLiteral("Could not write %1: %2").arg(name, errorOf(writer.get())));
    }
    if (archive_write_close(writer.get()) < ARCHIVE_WARN)
        throw Error(QStringLiteral("Could not finish the update's files: %1").arg(errorOf(writer.get())));
}

} // namespace lumivare
