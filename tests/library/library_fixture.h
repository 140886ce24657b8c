#pragma once
// A library on a manual clock over a temporary folder, with helpers to make photo files and read
// the sidecar back.

#include "base/manual_clock.h"
#include "library/library.h"
#include "library/sidecar.h"
#include "support/event_loop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumivare {

class LibraryFixture : public ::testing::Test {
protected:
    static QDateTime at(int minute) { return QDateTime(QDate(2026, 3, 1), QTime(10, minute), Qt::UTC); }

    QString pathIn(const QString &name) const { return temp_.filePath(name); }
    QString photosDir() const { return pathIn(QStringLiteral("photos")); }
    QString sidecarOf(const QString &folder) const { return folder + QLatin1Char('/') + QLatin1String(kSidecarName); }

    // Writes a file (creating its folder) and sets its modification time.
    static void makeFile(const QString &path, const QDateTime &modified = at(0), const QByteArray &bytes = "img")
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        ASSERT_TRUE(file.flush()); // a later flush would move the time again
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    static QByteArray readBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QJsonObject sidecarJson(const QString &folder) const
    {
        return QJsonDocument::fromJson(readBytes(sidecarOf(folder))).object();
    }

    void open(const QString &folder) { testing::await(library_.openFolder(folder)); }
    // Lets every sidecar write started so far finish.
    void settleSaves() { testing::await(library_.waitForSaves()); }
    // Lets the debounced save fall due and waits for its write.
    void saveNow()
    {
        clock_.advance(Library::kSaveDelay);
        settleSaves();
    }

    PhotoPtr photo(const QString &fileName) const
    {
        for (const PhotoPtr &candidate : library_.photos())
            if (candidate->fileName() == fileName)
                return candidate;
        return nullptr;
    }

    QStringList names(const QList<PhotoPtr> &photos) const
    {
        QStringList result;
        for (const PhotoPtr &p : photos)
            result.append(p->fileName());
        return result;
    }

    QTemporaryDir temp_;
    ManualClock clock_;
    Library library_{clock_};
};

} // namespace lumivare
