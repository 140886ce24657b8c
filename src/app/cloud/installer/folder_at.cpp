/*
 * Works on the file system through open descriptors: openFolder() turns a path into the first one,
 * and most other functions take a descriptor and a single name, so a folder renamed meanwhile does
 * not change where they act. walkFolders() and removeEntryAt() go down one level at a time,
 * opening the next folder from the one they hold. Descriptor owns its number and closes it, while
 * a plain int parameter is only borrowed. Failures become a FileSystemError with the system's
 * text, except in readFileAt() and isFileAt(), which answer with none or false.
 */
#include "cloud/installer/folder_at.h"

#include "base/errors.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace lumivare {

namespace {

QByteArray encoded(const QString &name)
{
    return QFile::encodeName(name);
}

[[noreturn]] void fail(const QString &what, const QString &name, int error)
{
    throw FileSystemError(QStringLiteral("%1 %2: %3").arg(what, name, QString::fromLocal8Bit(std::strerror(error))));
}

} // namespace

QStringList namesIn(int folder)
{
    // closedir() also closes the descriptor given to fdopendir(), so the listing gets a duplicate
    // and the caller's stays open. The two share one read position, hence the rewind: a second
    // listing would otherwise begin where the first ended.
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        fail(QStringLiteral("Could not read the folder"), QString(), errno);
    DIR *listing = ::fdopendir(copy);
    if (!listing) {
        // close() may change errno, so the reason is kept first.
        const int error = errno;
        ::close(copy);
        fail(QStringLiteral("Could not read the folder"), QString(), error);
    }
    ::rewinddir(listing);
    QStringList names;
    // readdir() returns null at the end as well as on failure; only errno, cleared beforehand,
    // tells the two apart.
    errno = 0;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(QFile::decodeName(name));
    }
    const int error = errno;
    ::closedir(listing);
    if (error != 0)
        fail(QStringLiteral("Could not read the folder"), QString(), error);
    return names;
}

Descriptor::~Descriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// The source is left at -1, which its destructor skips, so the descriptor is closed once.
Descriptor::Descriptor(Descriptor &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Descriptor &Descriptor::operator=(Descriptor &&other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Descriptor openFolder(const QString &path)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("Could not open"), path, errno);
    return Descriptor(fd);
}

Descriptor openFolderAt(int folder, const QString &name)
{
    const int fd = ::openat(folder, encoded(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("Could not open"), name, errno);
    return Descriptor(fd);
}

Descriptor walkFolders(int folder, const QStringList &names, bool make)
{
    // Starts from a duplicate, so an empty list of names gives a descriptor of the folder itself
    // that can be closed without closing the caller's.
    Descriptor current(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!current.valid())
        fail(QStringLiteral("Could not open"), names.join(u'/'), errno);
    for (const QString &name : names) {
        // An existing name is accepted here whatever it is; openFolderAt() then refuses it unless
        // it is a real folder.
        if (make && ::mkdirat(current.get(), encoded(name).constData(), 0755) != 0 && errno != EEXIST)
            fail(QStringLiteral("Could not create"), name, errno);
        // The child is opened before the assignment closes its parent.
        current = openFolderAt(current.get(), name);
    }
    return current;
}

void removeEntryAt(int folder, const QString &name)
{
    const QByteArray raw = encoded(name);
    struct stat status {};
    if (::fstatat(folder, raw.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return;
        fail(QStringLiteral("Could not remove"), name, errno);
    }
    if (S_ISDIR(status.st_mode)) {
        const int fd = ::openat(folder, raw.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            const Descriptor inside(fd);
            // A folder must be empty before it can be removed, so its entries go first. namesIn()
            // has returned the complete list by then, and removing entries disturbs no listing
            // under way.
            for (const QString &child : namesIn(inside.get()))
                removeEntryAt(inside.get(), child);
            if (::unlinkat(folder, raw.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT)
                fail(QStringLiteral("Could not remove"), name, errno);
            return;
        }
        if (errno != ELOOP && errno != ENOTDIR)
            fail(QStringLiteral("Could not remove"), name, errno);
        // Swapped for a link or a file since it was looked at: removed as such below.
    }
    if (::unlinkat(folder, raw.constData(), 0) != 0 && errno != ENOENT)
        fail(QStringLiteral("Could not remove"), name, errno);
}

Descriptor makeFreshFolderAt(int folder, const QString &prefix, QString *name)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString candidate = prefix;
        // sizeof counts the terminating zero too, hence the - 1: 62 letters and digits give an
        // index from 0 to 61.
        for (int i = 0; i < 6; ++i)
            candidate += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof(letters) - 1))]);
        // mkdirat() fails on a name already taken, even by a link, so success means the folder was
        // newly made. A taken name costs one of the 100 attempts.
        if (::mkdirat(folder, encoded(candidate).constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            fail(QStringLiteral("Could not create"), candidate, errno);
        }
        Descriptor made = openFolderAt(folder, candidate);
        struct stat status {};
        // The name could point to another folder by the time it is opened; one owned by a
        // different user is refused.
        if (::fstat(made.get(), &status) != 0 || status.st_uid != ::geteuid())
            fail(QStringLiteral("Could not create"), candidate, EPERM);
        if (name)
            *name = candidate;
        return made;
    }
    fail(QStringLiteral("Could not create"), prefix + QStringLiteral("XXXXXX"), EEXIST);
}

std::optional<QByteArray> readFileAt(int folder, const QString &name, qint64 limit)
{
    const int fd = ::openat(folder, encoded(name).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    const Descriptor file(fd);
    struct stat status {};
    // Asks about the open descriptor rather than the name, so the type and size belong to the very
    // file read below.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > limit)
        return std::nullopt;
    QByteArray bytes(qsizetype(status.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    // read() may deliver less than asked for, so done moves on until the buffer is full. A file
    // that ends early gives none instead of partial content; an empty file skips the loop and
    // gives an empty array.
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return std::nullopt;
        done += got;
    }
    return bytes;
}

bool isFileAt(int folder, const QString &name, bool executable)
{
    struct stat status {};
    if (::fstatat(folder, encoded(name).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    return S_ISREG(status.st_mode) && (!executable || (status.st_mode & S_IXUSR));
}

} // namespace lumivare
