#pragma once
// File operations relative to an open folder, none of which ever follows a symbolic link: the
// installer works beside the install folder, where a link could be planted (or swapped in
// between two calls) to send a removal or a write somewhere else.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumivare {

// An open file descriptor, closed with the object.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(Descriptor &&other) noexcept;
    Descriptor &operator=(Descriptor &&other) noexcept;
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Opens a folder by its path (a link on the way to it is the user's own and is followed).
// Throws FileSystemError.
Descriptor openFolder(const QString &path);

// Opens the folder of that one name inside the folder, never through a link: a link (or anything
// but a folder) under the name throws FileSystemError, as does any other failure.
Descriptor openFolderAt(int folder, const QString &name);

// The folder at the path of names below the folder, each one opened without following a link;
// missing folders are made (mode 0755 less the umask) when `make` is set. Throws FileSystemError.
Descriptor walkFolders(int folder, const QStringList &names, bool make);

// The names of the entries inside the open folder, without "." and "..". Throws FileSystemError.
QStringList namesIn(int folder);

// Removes the entry of that name inside the folder: a link or a file as itself, a folder with
// everything in it, never following a link inside. A missing entry is no failure. Throws
// FileSystemError.
void removeEntryAt(int folder, const QString &name);

// Creates a new folder inside the folder whose name is the prefix followed by six random
// characters, exclusively (as mkdtemp does), mode 0700, and opens it. Throws FileSystemError.
Descriptor makeFreshFolderAt(int folder, const QString &prefix, QString *name);

// The whole content of a regular file (at most `limit` bytes) of that name inside the folder,
// read without following a link; none when there is no such regular file.
std::optional<QByteArray> readFileAt(int folder, const QString &name, qint64 limit);

// Whether the folder holds a regular file of that name (not a link), executable by its owner
// when `executable` is set.
bool isFileAt(int folder, const QString &name, bool executable = false);

} // namespace lumivare
