/*
 * Unpacks a gzip-compressed tar archive into a folder, working with descriptors and single names
 * instead of full paths. Each entry's path is split and checked, its parent is reached by walking
 * from the folder's descriptor, and the entry is created there according to its kind. ArchiveLinks
 * collects the symbolic links as they come and later entries are tested against it, so the order
 * of entries matters. A failure throws and leaves what was already unpacked in place.
 */
#include "cloud/installer/archive_extract.h"

#include "cloud/installer/archive_links.h"
#include "cloud/installer/folder_at.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace lumivare {

namespace {

struct FreeReader {
    void operator()(archive *reader) const { archive_read_free(reader); }
};
using Archive = std::unique_ptr<archive, FreeReader>;

QString textOf(const char *utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

QString errorOf(archive *handle)
{
    const char *text = archive_error_string(handle);
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown error");
}

// The reason is taken from errno, so call this directly after the failed system call, before
// anything else can overwrite it.
[[noreturn]] void writeFailed(const QString &name)
{
    throw Error(QStringLiteral("Could not write %1: %2").arg(name, QString::fromLocal8Bit(std::strerror(errno))));
}

// An entry's own path as names below the folder: relative, without "..", "." dropped; empty for
// the folder itself ("./", as tar writes it first). None when it is absolute or climbs.
std::optional<QStringList> entryPath(const QString &path)
{
    if (path.isEmpty() || path.startsWith(u'/'))
        return std::nullopt;
    // "./bin//app" gives bin and app, while "a/../b" gives none, even though it would end up
    // inside the folder.
    QStringList parts;
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..")
            return std::nullopt;
        if (part != u".")
            parts.append(part);
    }
    return parts;
}

QByteArray encoded(const QString &name)
{
    return QFile::encodeName(name);
}

void writeFile(archive *reader, int parent, const QString &name, const QString &shown, archive_entry *entry)
{
    // O_EXCL makes the call fail when the name already exists, as a file or as a link, so no
    // earlier entry is overwritten. Mode 0600 keeps the file private until its own mode is set
    // after the data.
    const int fd =
        ::openat(parent, encoded(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        writeFailed(shown);
    const Descriptor file(fd);
    const void *block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        // Blocks come with their offsets because a sparse file leaves out its holes; pwrite puts
        // each block in its place and the gaps read as zeros.
        const int status = archive_read_data_block(reader, &block, &size, &offset);
        if (status == ARCHIVE_EOF)
            break;
        if (status < ARCHIVE_WARN)
            throw Error(QStringLiteral("Could not read %1 from the update: %2").arg(shown, errorOf(reader)));
        const char *bytes = static_cast<const char *>(block);
        while (size > 0) {
            // A call may write less than asked: with 10 bytes at offset 0 and 4 written, the next
            // round writes 6 at offset 4. An interrupted call is repeated unchanged.
            const ssize_t written = ::pwrite(fd, bytes, size, offset);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                writeFailed(shown);
            bytes += written;
            size -= size_t(written);
            offset += written;
        }
    }
    // A file that ends in a hole has no write reaching its end, so the length is set explicitly.
    // The mask 0777 drops the set-user-ID, set-group-ID and sticky bits.
    if (::ftruncate(fd, archive_entry_size(entry)) != 0 || ::fchmod(fd, archive_entry_perm(entry) & 0777) != 0)
        writeFailed(shown);
    const struct timespec times[2] = {{archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)},
                                      {archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)}};
    ::futimens(fd, times); // a time that cannot be set is no reason to refuse the update
}

void makeFolder(int parent, const QString &name, const QString &shown)
{
    if (::mkdirat(parent, encoded(name).constData(), 0700) == 0)
        return;
    struct stat status {};
    // The link itself is examined, not what it points to, so a symbolic link to a folder does not
    // pass for an existing folder.
    if (errno == EEXIST && ::fstatat(parent, encoded(name).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(status.st_mode))
        return; // made before, on the way to an entry inside it
    writeFailed(shown);
}

struct FolderMode {
    QStringList path;
    mode_t mode;
};

} // namespace

void extractArchive(const QString &archivePath, const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw FileSystemError(QStringLiteral("Could not create %1").arg(folder));
    const Descriptor root = openFolder(folder);
    extractArchive(archivePath, root.get());
}

void extractArchive(const QString &archivePath, int folder)
{
    Archive reader(archive_read_new());
    if (!reader)
        throw Error(QStringLiteral("Out of memory while opening the update"));
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_format_tar(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), 1 << 16) != ARCHIVE_OK)
        throw Error(QStringLiteral("Could not open the update: %1").arg(errorOf(reader.get())));

    ArchiveLinks links;
    // Folder modes are set at the end: a folder without write permission must still get its files.
    std::vector<FolderMode> modes;
    archive_entry *entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        // libarchive's codes fall with severity: a warning (-20) lets the entry through,
        // ARCHIVE_FAILED (-25) and ARCHIVE_FATAL (-30) end the unpacking.
        if (status < ARCHIVE_WARN)
            throw Error(QStringLiteral("Could not read the update: %1").arg(errorOf(reader.get())));

        // A name that cannot be given as UTF-8 comes back null, becomes an empty text and is
        // refused by entryPath.
        const QString name = textOf(archive_entry_pathname_utf8(entry));
        const std::optional<QStringList> parts = entryPath(name);
        if (!parts)
            throw UnsafeArchiveError(QStringLiteral("The update holds an entry outside its folder: %1").arg(name));
        const QString hardlink = textOf(archive_entry_hardlink_utf8(entry));
        const mode_t type = archive_entry_filetype(entry);
        if (parts->isEmpty()) {
            if (type != AE_IFDIR || !hardlink.isEmpty())
                throw UnsafeArchiveError(QStringLiteral("The update holds an entry outside its folder: %1").arg(name));
            modes.push_back({{}, mode_t(archive_entry_perm(entry) & 0777)});
            continue;
        }
        if (links.passesThrough(*parts))
            throw UnsafeArchiveError(QStringLiteral("The update writes through a link: %1").arg(name));
        const QStringList base = parts->mid(0, parts->size() - 1);
        // Parents may be made here, since "lib/a" can come before "lib" in the archive; makeFolder
        // then accepts the folder that is already there.
        const Descriptor parent = walkFolders(folder, base, true);
        const QString last = parts->last();

        // Tested before the type, because the entry of a hard link can carry the type of a regular
        // file and would then be written as one.
        if (!hardlink.isEmpty()) {
            const std::optional<QStringList> target = entryPath(hardlink);
            if (!target || target->isEmpty() || links.passesThrough(*target))
                throw UnsafeArchiveError(QStringLiteral("The update holds a link leading outside: %1").arg(name));
            // The target must have been unpacked earlier, or linkat fails. Its last argument, 0,
            // links to a symbolic link itself instead of following it.
            const Descriptor from = walkFolders(folder, target->mid(0, target->size() - 1), false);
            if (::linkat(from.get(), encoded(target->last()).constData(), parent.get(), encoded(last).constData(), 0) !=
                0)
                writeFailed(name);
        } else if (type == AE_IFLNK) {
            const QString target = textOf(archive_entry_symlink_utf8(entry));
            // Recorded under its own path before it is made, so that passesThrough can test later
            // entries against it.
            links.add(*parts, target);
            if (::symlinkat(encoded(target).constData(), parent.get(), encoded(last).constData()) != 0)
                writeFailed(name);
        } else if (type == AE_IFDIR) {
            makeFolder(parent.get(), last, name);
            modes.push_back({*parts, mode_t(archive_entry_perm(entry) & 0777)});
        } else if (type == AE_IFREG) {
            writeFile(reader.get(), parent.get(), last, name, entry);
        } else {
            throw UnsafeArchiveError(QStringLiteral("The update holds an entry of an unknown kind: %1").arg(name));
        }
    }
    // Backwards, because a folder is usually listed before its subfolders: with "a" and then "a/b"
    // recorded, "a/b" gets its mode while "a" can still be entered. The other way round, a mode of
    // 0600 on "a" would block the walk to "a/b".
    for (auto it = modes.crbegin(); it != modes.crend(); ++it) {
        const Descriptor made = walkFolders(folder, it->path, false);
        if (::fchmod(made.get(), it->mode) != 0)
            writeFailed(it->path.join(u'/'));
    }
}

} // namespace lumivare
