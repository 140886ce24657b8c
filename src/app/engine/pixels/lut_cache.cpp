/*
 * Finds look tables by path for the calling thread, reading a file when its table is not in
 * memory. Lut3d::load keeps one LutCache per thread and replaces it when the looks folder changes.
 * LutCache::load tries its entries first, then checks the file and its place, and lets read decode
 * it or repeat a remembered failure. The caches need no lock because threads do not share them;
 * the mutex guards the chosen folder name alone.
 */
#include "engine/pixels/lut3d.h"

#include "base/paths.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QString>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace lumivare {

namespace {

Q_LOGGING_CATEGORY(lcLookFiles, "lumivare.looks")

namespace fs = std::filesystem;

// Enough for the failures of a session's looks; an old one is forgotten first.
constexpr std::size_t kFailuresKept = 32;

// tolower is undefined for negative values, hence the unsigned char parameter.
bool endsWithCube(const std::string &path)
{
    if (path.size() < 5)
        return false;
    std::string tail = path.substr(path.size() - 5);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".cube";
}

std::vector<std::uint8_t> readWholeFile(const std::string &path, std::uintmax_t size)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw FileSystemError(QStringLiteral("Could not read the look file"));
    // One byte more than the size seen, so that a file that grew since is not read without end.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1);
    file.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (file.bad())
        throw FileSystemError(QStringLiteral("Could not read the look file"));
    // Reaching the end before the buffer is full is the normal case and does not set bad(), so
    // gcount gives the true length.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > LutCache::kMaxFileBytes)
        throw LookFormatError(QStringLiteral("The look file is too large"));
    return bytes;
}

// Guards chosenFolder, which every thread may read or replace.
std::mutex folderMutex;
std::string chosenFolder; // empty: paths::looksFolder()

} // namespace

// Resolves links and ".." in both paths, then compares them component by component. A plain text
// prefix would wrongly place "/looks2/a.cube" inside "/looks".
bool LutCache::insideFolder(const std::string &path)
{
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(folder_, error);
    const fs::path file = error ? fs::path() : fs::weakly_canonical(path, error);
    if (!error && !folder.empty()) {
        const auto [end, inFolder] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
        // The second condition excludes the folder itself, which has no component left after the
        // match.
        if (end == folder.end() && inFolder != file.end())
            return true;
    }
    if (std::find(refused_.begin(), refused_.end(), path) == refused_.end()) {
        qCWarning(lcLookFiles).noquote() << QStringLiteral("not reading the look %1: it is not in the looks folder %2")
                                                .arg(QString::fromStdString(path), QString::fromStdString(folder_));
        refused_.push_back(path);
        // Dropping the oldest entry bounds the list; a path dropped this way is logged again if it
        // returns.
        if (refused_.size() > kFailuresKept)
            refused_.erase(refused_.begin());
    }
    return false;
}

std::shared_ptr<const Lut3d> LutCache::read(const std::string &path, std::uintmax_t size, std::int64_t modified)
{
    const auto failed =
        std::find_if(failures_.begin(), failures_.end(), [&](const Failure &f) { return f.path == path; });
    if (failed != failures_.end()) {
        // Repeats the failure with its original kind of exception, so callers can still tell a bad
        // format from an unreadable file.
        if (failed->size == size && failed->modified == modified) {
            if (failed->formatError)
                throw LookFormatError(failed->message);
            throw FileSystemError(failed->message);
        }
        // The file has changed, so the old record goes before the new attempt; this keeps at most
        // one record per path.
        failures_.erase(failed);
    }
    try {
        // Thrown inside the try block, so an oversized file is remembered like other failures,
        // without being opened.
        if (size > kMaxFileBytes)
            throw LookFormatError(QStringLiteral("The look file is too large"));
        const auto bytes = readWholeFile(path, size);
        return std::make_shared<const Lut3d>(
            endsWithCube(path)
                ? Lut3d::parseCube(std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()))
                : Lut3d::decode(bytes));
    } catch (const Error &error) {
        failures_.push_back(
            {path, size, modified, error.message(), dynamic_cast<const LookFormatError *>(&error) != nullptr});
        if (failures_.size() > kFailuresKept)
            failures_.erase(failures_.begin());
        // Rethrows the original exception object with its full type. Exceptions not derived from
        // Error pass through without being recorded.
        throw;
    }
}

std::shared_ptr<const Lut3d> LutCache::load(const std::string &path)
{
    const auto cached = std::find_if(entries_.begin(), entries_.end(), [&](const Entry &e) { return e.path == path; });
    if (cached != entries_.end()) {
        // Moves the hit to the end and keeps the others in order: with A, B, C a hit on A gives B,
        // C, A.
        std::rotate(cached, cached + 1, entries_.end());
        return entries_.back().table;
    }
    std::error_code error;
    // The file test comes first, so a missing file gives none without a warning about the folder.
    if (!fs::is_regular_file(path, error) || !insideFolder(path))
        return nullptr;
    const std::uintmax_t size = fs::file_size(path, error);
    const auto modified = fs::last_write_time(path, error).time_since_epoch().count();
    if (error)
        return nullptr; // gone since
    // If this throws, the entries stay as they were.
    auto table = read(path, size, static_cast<std::int64_t>(modified));
    entries_.push_back({path, table});
    // Drops from the front, the least recently used end. A dropped table lives on while someone
    // still holds its pointer.
    while (entries_.size() > capacity_)
        entries_.erase(entries_.begin());
    return table;
}

// An empty string brings back the default folder.
void Lut3d::setLooksFolder(const std::string &folder)
{
    const std::lock_guard lock(folderMutex);
    chosenFolder = folder;
}

std::string Lut3d::looksFolder()
{
    {
        const std::lock_guard lock(folderMutex);
        if (!chosenFolder.empty())
            return chosenFolder;
    }
    // Runs after the lock's scope has ended, so the mutex is not held during the call.
    return paths::looksFolder().toStdString();
}

std::shared_ptr<const Lut3d> Lut3d::load(const std::string &path)
{
    thread_local std::optional<LutCache> cache;
    const std::string folder = looksFolder();
    // A new folder discards the thread's tables, failures and refused paths together, as they were
    // judged against the old one.
    if (!cache || cache->folder() != folder)
        cache.emplace(folder);
    return cache->load(path);
}

} // namespace lumivare
