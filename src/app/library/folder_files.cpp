/*
 * Lists a folder's images together with its sidecar, and does the library's copying and replacing
 * of files. copyExclusively is the base of both numbered copies: false means the name is taken and
 * the next one is tried, while an exception means a real failure and ends the attempt. Paths are
 * QString outside and native bytes inside, so names pass through the conversion helpers on their
 * way in and out.
 */
#include "library/folder_files.h"

#include "base/atomic_write.h"
#include "base/errors.h"
#include "base/free_name.h"
#include "library/library_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace lumivare {

namespace fs = std::filesystem;

namespace {

// Enough for any real folder; a bound so that a broken file system cannot keep a loop going.
constexpr int kMaxNumberedNames = 100000;

QString fromNative(const fs::path &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

fs::path toNative(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

[[noreturn]] void fail(const QString &what, const QString &path, const std::error_code &error)
{
    throw FileSystemError(QStringLiteral("%1 %2: %3").arg(what, path, QString::fromStdString(error.message())));
}

bool isNotFound(const std::error_code &error)
{
    // The second code arises when a parent in the path is no longer a folder, which also means
    // that the file is gone.
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

// A name whose bytes do not survive the trip through a QString (not valid UTF-8) cannot be named
// by the library's paths: two such files would both decode to the same text.
bool nameableAsText(const std::string &native)
{
    const QByteArray bytes = QByteArray::fromStdString(native);
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

// The name with each byte outside printable ASCII written as \xNN.
QString escapedBytes(const std::string &native)
{
    QString out;
    for (const unsigned char c : native) {
        // The backslash is escaped too, so that one in the name cannot be taken for the start of
        // an escape: byte 0xE9 gives \xe9 and a backslash gives \x5c.
        if (c >= 0x20 && c < 0x7f && c != '\\')
            out += QLatin1Char(char(c));
        else
            out += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
    }
    return out;
}

void logUnnameable(const std::string &native)
{
    QString suggestion = QFile::decodeName(QByteArray::fromStdString(native));
    // Only the suggested name in the log is changed; the file itself is not renamed.
    suggestion.replace(QChar::ReplacementCharacter, QLatin1Char('_'));
    qCWarning(lcLibrary).noquote()
        << QStringLiteral("left out \"%1\": its name is not valid UTF-8; rename it (to \"%2\", say) to see it here")
               .arg(escapedBytes(native), suggestion);
}

QDateTime toDateTime(fs::file_time_type time)
{
    // The file clock may count from another epoch than the system clock, so the time is converted
    // before its milliseconds are taken.
    const auto system = std::chrono::file_clock::to_sys(time);
    const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

// The name's stem and extension (from the last dot on, case kept; none when the only dot
// leads the name).
std::pair<QString, QString> splitName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Covers both no dot (-1) and a leading dot (0): ".hidden" stays whole, while "a.tar.gz"
    // splits into "a.tar" and ".gz".
    if (dot <= 0)
        return {name, QString()};
    return {name.left(dot), name.mid(dot)};
}

} // namespace

QString normalisedFolder(const QString &folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

FolderScan scanFolder(const QString &folder)
{
    FolderScan scan;
    scan.folder = normalisedFolder(folder);
    std::error_code error;
    const fs::path dir = toNative(scan.folder);
    fs::create_directories(dir, error);
    if (error)
        fail(QStringLiteral("Cannot create the folder"), scan.folder, error);

    scan.sidecar = readSidecar(scan.folder);

    // The error-code forms do not throw; a failed step ends the loop and is reported after it, so
    // a partial listing is not returned as the whole folder.
    for (fs::directory_iterator entry(dir, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path fileName = entry->path().filename();
        const std::string &native = fileName.native();
        const QString name = fromNative(fileName);
        // Tested before the encoding, so that only image files are logged as left out.
        if (!isImageFile(name))
            continue;
        if (!nameableAsText(native)) {
            logUnnameable(native);
            continue;
        }
        std::error_code entryError;
        const fs::file_status status = entry->status(entryError); // follows links
        // Must come before the error test: a missing target may set the error code as well, and
        // would then fail the whole scan.
        if (status.type() == fs::file_type::not_found)
            continue; // a broken link, or a file removed while listing
        if (entryError)
            fail(QStringLiteral("Cannot read"), fromNative(entry->path()), entryError);
        // A subfolder can have an image's extension, so the name alone does not decide.
        if (!fs::is_regular_file(status))
            continue;
        const fs::file_time_type time = fs::last_write_time(entry->path(), entryError);
        if (entryError) {
            // The file can also vanish between the status call and this one; that skips the one
            // file, while other errors end the scan.
            if (isNotFound(entryError))
                continue;
            fail(QStringLiteral("Cannot read the modification time of"), fromNative(entry->path()), entryError);
        }
        scan.files.append(ScannedFile{scan.folder + QLatin1Char('/') + name, toDateTime(time)});
    }
    if (error)
        fail(QStringLiteral("Cannot list the folder"), scan.folder, error);

    // The path breaks ties, so files with equal times keep the same order whatever order the
    // directory lists them in.
    std::sort(scan.files.begin(), scan.files.end(), [](const ScannedFile &a, const ScannedFile &b) {
        if (a.modified != b.modified)
            return a.modified > b.modified;
        return a.path < b.path;
    });
    return scan;
}

bool copyExclusively(const QString &source, const QString &destination)
{
    // The source is opened first, so an unreadable one throws before a destination has been
    // created.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw FileSystemError(QStringLiteral("Cannot read %1: %2").arg(source, in.errorString()));
    QFile out(destination);
    // NewOnly makes the check and the creation one step; a separate check beforehand would let
    // another file appear in between.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const QFileInfo existing(destination);
        // exists() follows links and is false for a broken one, yet the link still occupies the
        // name.
        if (existing.exists() || existing.isSymLink())
            return false;
        throw FileSystemError(QStringLiteral("Cannot create %1: %2").arg(destination, out.errorString()));
    }
    constexpr qint64 kChunk = 1 << 20;
    QByteArray buffer;
    while (true) {
        // An empty read means either the end or an error, so the error is tested first. A file of
        // 2.5 MiB takes three reads with data and an empty fourth, which flushes the output and
        // ends the loop.
        buffer = in.read(kChunk);
        QString problem;
        if (in.error() != QFileDevice::NoError)
            problem = QStringLiteral("Cannot read %1: %2").arg(source, in.errorString());
        else if (!buffer.isEmpty() && out.write(buffer) != buffer.size())
            problem = QStringLiteral("Cannot write %1: %2").arg(destination, out.errorString());
        else if (buffer.isEmpty() && !out.flush())
            problem = QStringLiteral("Cannot write %1: %2").arg(destination, out.errorString());
        if (!problem.isEmpty()) {
            out.close();
            // The message was built before this, as closing and removing can change the file's
            // error state.
            out.remove();
            throw FileSystemError(problem);
        }
        if (buffer.isEmpty())
            break;
    }
    out.close();
    // Closing can fail too, so success is reported only after this check.
    if (out.error() != QFileDevice::NoError) {
        const QString reason = out.errorString();
        out.remove();
        throw FileSystemError(QStringLiteral("Cannot write %1: %2").arg(destination, reason));
    }
    return true;
}

QString copyToUniquePath(const QString &source, const QString &folder)
{
    const auto [stem, extension] = splitName(QFileInfo(source).fileName());
    // Each candidate is claimed by the copy itself, so a name taken meanwhile just leads to the
    // next one.
    return claimFreeName(folder, stem, extension,
                         [&source](const QString &candidate) { return copyExclusively(source, candidate); });
}

void keepDamagedCopy(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    // Tries ".bad", then ".bad-1", ".bad-2" and so on; a copy that fails for another reason throws
    // at once instead of moving on.
    for (int n = 0; n <= kMaxNumberedNames; ++n) {
        const QString candidate = path + (n == 0 ? QStringLiteral(".bad") : QStringLiteral(".bad-%1").arg(n));
        if (copyExclusively(path, candidate))
            return;
    }
    throw FileSystemError(QStringLiteral("No free name to keep %1").arg(path));
}

void writeAtomically(const QString &path, const QByteArray &bytes)
{
    if (const std::optional<QString> failure = writeFileAtomically(path, bytes))
        throw FileSystemError(QStringLiteral("Cannot write %1: %2").arg(path, *failure));
}

} // namespace lumivare
