#pragma once
// Photos that come off a camera whose copy is then deleted (or that the camera hands over only
// once): the file and its name have to be on the disk before the camera lets go of it, or a power
// cut in the next seconds leaves an empty file, or none, while the camera holds no copy.

#include <QByteArray>
#include <QString>

#include <functional>

namespace lumivare {

// A file on its way into a folder: written to a hidden part file beside its final name, then
// flushed to the disk and given the first free name, never replacing a file. A part file that is
// not committed is deleted with its object. Not thread-safe; one thread at a time.
class PartFile {
public:
    // Creates the hidden part file "." + name + ".part" in the folder (the folder and its parents
    // when missing); when that is taken (another download of the same name, a left-over of a
    // power cut), ".name-1.part" and on. Only the last path segment of the name is used. Throws
    // FileSystemError.
    static PartFile create(const QString &folder, const QString &name);

    PartFile() = default;
    PartFile(PartFile &&other) noexcept;
    PartFile &operator=(PartFile &&other) noexcept;
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;
    ~PartFile();

    bool isOpen() const { return fd_ >= 0; }
    const QString &path() const { return path_; }
    const QString &folder() const { return folder_; }
    qint64 size() const { return size_; }

    // Appends every byte; throws FileSystemError (a full disk, a file-size limit) and the bytes
    // written before stay.
    void write(const QByteArray &bytes);
    // The bytes written so far (a download that can no longer be written to disk is kept in memory).
    QByteArray readAll() const;

    // Flushes the bytes to the disk, moves the file to the first free name of stem + extension,
    // stem-1 + extension and on, and flushes the folder's entry: once this returns the file and
    // its name survive a power cut. Answers the final path. Throws FileSystemError; the part file
    // is then still there (to discard or commit again).
    QString commit(const QString &stem, const QString &extension);
    // Closes and deletes the part file.
    void discard();

private:
    PartFile(int fd, QString folder, QString path) : fd_(fd), folder_(std::move(folder)), path_(std::move(path)) {}
    void close();

    int fd_ = -1;
    QString folder_;
    QString path_;
    qint64 size_ = 0;
};

// Writes the bytes as a new file of the first free name of stem + extension, stem-1 + extension
// and on in the folder (created when missing), durably as PartFile::commit does. Answers the
// path; throws FileSystemError and leaves nothing behind.
QString writeNewFileDurably(const QString &folder, const QString &stem, const QString &extension,
                            const QByteArray &bytes);

// Splits a file name into the stem and the extension a numbered name keeps: "IMG.JPG" gives
// "IMG" and ".JPG"; a name without a dot (or with only a leading one) keeps no extension.
void splitFileName(const QString &name, QString &stem, QString &extension);

// Flushes a file's bytes, or a folder's entries, to the disk. Throws FileSystemError.
void syncToDisk(const QString &path);

// Told the path of every file a commit has made durable, on the thread that committed it. For the
// tests that prove a camera's copy goes only after its file is safe; none by default.
void setDurableFileObserver(std::function<void(const QString &path)> observer);

} // namespace lumivare
