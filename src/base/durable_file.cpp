/*
 * Brings new files onto the disk in a fixed order: bytes into a hidden part file, fsync of that
 * file, a move to a free name, then fsync of the folder. A PartFile owns the open descriptor and
 * the file at path_; an empty path_ means there is nothing to delete. System failures are thrown
 * as FileSystemError with the system's text. The observer is the one piece of state shared by all
 * part files, so it sits behind a mutex.
 */
#include "base/durable_file.h"

#include "base/errors.h"
#include "base/file_moves.h"
#include "base/free_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace lumivare {

namespace {

// Past this many part files of one name something else is wrong with the folder.
constexpr int kMaxPartNames = 1000;

std::mutex observerLock;
// Callers hold observerLock while they use the reference.
std::function<void(const QString &)> &observer()
{
    static std::function<void(const QString &)> instance;
    return instance;
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Cuts at the last slash or backslash: "DCIM\100\a.jpg" gives "a.jpg". Without a separator the
// index is -1, so mid(0) keeps the whole name. A trailing separator, "." and ".." give an empty
// text, which create refuses.
QString lastSegment(const QString &name)
{
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const QString last = name.mid(cut + 1);
    return last == QLatin1String(".") || last == QLatin1String("..") ? QString() : last;
}

void makeFolder(const QString &folder)
{
    std::error_code failed;
    // A folder that already exists is not an error here; failed stays clear.
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), failed);
    if (failed)
        throw FileSystemError(QStringLiteral("Could not create the folder %1: %2")
                                  .arg(folder, QString::fromLocal8Bit(failed.message().c_str())));
}

void syncDescriptor(int fd, const QString &path)
{
    while (::fsync(fd) != 0) {
        if (errno == EINTR)
            continue;
        // A folder on a file system that cannot flush its entries (some network shares) says so;
        // its files were flushed one by one before.
        if (errno == EINVAL || errno == EROFS)
            return;
        throw FileSystemError(QStringLiteral("Could not flush %1 to the disk: %2").arg(path, systemText(errno)));
    }
}

void tellObserver(const QString &path)
{
    // Copied under the lock but called after it is released, so an observer may itself call
    // setDurableFileObserver without a deadlock.
    std::function<void(const QString &)> told;
    {
        const std::lock_guard<std::mutex> hold(observerLock);
        told = observer();
    }
    if (told)
        told(path);
}

} // namespace

PartFile PartFile::create(const QString &folder, const QString &name)
{
    const QString fileName = lastSegment(name);
    if (fileName.isEmpty())
        throw FileSystemError(QStringLiteral("An unusable file name: \"%1\"").arg(name));
    makeFolder(folder);
    const QDir dir(folder);
    QString stem;
    QString extension;
    splitFileName(fileName, stem, extension);
    // For "IMG.JPG" the names tried are ".IMG.JPG.part", ".IMG-1.JPG.part", ".IMG-2.JPG.part" and
    // on.
    for (int n = 0; n < kMaxPartNames; ++n) {
        const QString candidate = dir.absoluteFilePath(
            QLatin1Char('.') + (n == 0 ? fileName : stem + QLatin1Char('-') + QString::number(n) + extension) +
            QStringLiteral(".part"));
        // O_EXCL makes the check and the creation one step, so two downloads can never open the
        // same part file.
        const int fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return PartFile(fd, dir.absolutePath(), candidate);
        // Only a taken name is worth another number; any other failure ends the search at once.
        if (errno != EEXIST)
            throw FileSystemError(QStringLiteral("Could not save %1: %2").arg(candidate, systemText(errno)));
    }
    throw FileSystemError(QStringLiteral("No free part file for %1 in %2").arg(fileName, folder));
}

PartFile::PartFile(PartFile &&other) noexcept
    : fd_(std::exchange(other.fd_, -1)), folder_(std::move(other.folder_)), path_(std::move(other.path_)),
      size_(std::exchange(other.size_, 0))
{
}

PartFile &PartFile::operator=(PartFile &&other) noexcept
{
    // Without this check a self-assignment would delete the object's own file in discard.
    if (this != &other) {
        discard();
        fd_ = std::exchange(other.fd_, -1);
        folder_ = std::move(other.folder_);
        path_ = std::move(other.path_);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

PartFile::~PartFile()
{
    // After a commit path_ is empty, so this leaves the committed file alone.
    discard();
}

void PartFile::write(const QByteArray &bytes)
{
    if (fd_ < 0)
        throw FileSystemError(QStringLiteral("The part file %1 is closed").arg(path_));
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    // One write call may take only part of the bytes, so the loop goes on from where it stopped.
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileSystemError(QStringLiteral("Could not save %1: %2").arg(path_, systemText(errno)));
        }
        // No progress and no error would loop forever, so it is reported as a full disk.
        if (written == 0)
            throw FileSystemError(QStringLiteral("Could not save %1: %2").arg(path_, systemText(ENOSPC)));
        data += written;
        left -= written;
        // Counted piece by piece, so size_ is still right when a later piece fails.
        size_ += written;
    }
}

QByteArray PartFile::readAll() const
{
    // fd_ is open for writing only, hence a second handle by path. A file that cannot be opened
    // gives an empty array, not an exception.
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(size_);
}

QString PartFile::commit(const QString &stem, const QString &extension)
{
    if (fd_ < 0)
        throw FileSystemError(QStringLiteral("The part file %1 is closed").arg(path_));
    // The bytes go to the disk before the file gets its final name, so a power cut cannot leave
    // that name on incomplete content.
    syncDescriptor(fd_, path_);
    const QString committed = claimFreeName(
        folder_, stem, extension, [this](const QString &candidate) { return moveWithoutReplacing(path_, candidate); });
    // The new name is in the folder's entries: those reach the disk with the folder. A name that
    // may not survive goes back to the part file, since nobody will hear of it.
    try {
        syncToDisk(folder_);
    } catch (...) {
        // If the part name has been taken in the meantime, path_ follows the file to its new name,
        // so that discard or another commit still finds it.
        if (!moveWithoutReplacing(committed, path_))
            path_ = committed;
        throw;
    }
    close();
    // Cleared before the observer runs: from here on the file is no longer this object's to
    // delete, even if the observer throws.
    path_.clear();
    size_ = 0;
    tellObserver(committed);
    return committed;
}

void PartFile::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void PartFile::discard()
{
    close();
    if (!path_.isEmpty())
        ::unlink(QFile::encodeName(path_).constData());
    // An empty path_ turns a second discard into a no-op.
    path_.clear();
    size_ = 0;
}

QString writeNewFileDurably(const QString &folder, const QString &stem, const QString &extension,
                            const QByteArray &bytes)
{
    // If write or commit throws, the destructor of part deletes the file.
    PartFile part = PartFile::create(folder, stem + extension);
    part.write(bytes);
    return part.commit(stem, extension);
}

void splitFileName(const QString &name, QString &stem, QString &extension)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The dot must be neither first nor last: "a.tar.gz" splits into "a.tar" and ".gz", while
    // ".profile" and "name." stay whole.
    const bool hasExtension = dot > 0 && dot < name.size() - 1;
    stem = hasExtension ? name.left(dot) : name;
    extension = hasExtension ? name.mid(dot) : QString();
}

void syncToDisk(const QString &path)
{
    const bool folder = QFileInfo(path).isDir();
    // A read-only descriptor is enough for fsync, and a folder cannot be opened for writing.
    const int fd = ::open(QFile::encodeName(path).constData(), (folder ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileSystemError(QStringLiteral("Could not flush %1 to the disk: %2").arg(path, systemText(errno)));
    try {
        syncDescriptor(fd, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

void setDurableFileObserver(std::function<void(const QString &path)> observer)
{
    const std::lock_guard<std::mutex> hold(observerLock);
    // Qualified because the parameter hides the function of the same name.
    lumivare::observer() = std::move(observer);
}

} // namespace lumivare
