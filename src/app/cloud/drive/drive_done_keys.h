#pragma once
// The keys of the files uploaded to Drive so far ("drive.done"). The set is kept in memory; its
// stored list lies beside the preferences in a file of its own, with the same key and format,
// and is written off the UI thread, at most once per kSaveDelay however many uploads end
// meanwhile. At a hundred thousand keys one write is about 10 MiB: inside the preferences file
// it would be written again on the UI thread with every change of any setting.

#include "base/clock.h"

#include <QSet>
#include <QString>
#include <QThreadPool>

#include <QCoro/QCoroTask>

#include <memory>

namespace lumivare {

class Preferences;

class DriveDoneKeys {
public:
    static constexpr Milliseconds kSaveDelay{1000};

    explicit DriveDoneKeys(Clock &clock);
    // Writes what is still unsaved, after the write under way.
    ~DriveDoneKeys();
    DriveDoneKeys(const DriveDoneKeys &) = delete;
    DriveDoneKeys &operator=(const DriveDoneKeys &) = delete;

    // The file that keeps the set of the preferences at the path: "<name>.drive.done.json" beside it.
    static QString filePathFor(const QString &preferencesPath);

    // Reads the stored set off the UI thread. Keys that earlier versions kept under "drive.done"
    // in the preferences join it, and leave the preferences once the set's own file holds them.
    // Keys inserted before stay.
    QCoro::Task<> load(Preferences &preferences);

    const QSet<QString> &keys() const { return keys_; }
    bool contains(const QString &key) const { return keys_.contains(key); }
    // Remembered at once; written within kSaveDelay (once loaded).
    void insert(const QString &key);

    // Nothing inserted waits to be written.
    bool saved() const { return !dirty_ && !writing_; }
    // Writes the set now on the calling thread, after the write under way; false when the file
    // could not be written.
    bool flush();

    // The work of one save: the keys as the sorted list under "drive.done" in the file. Runs on
    // any thread; false when the file could not be written.
    static bool write(const QString &path, const QSet<QString> &keys);

private:
    void schedule();
    QCoro::Task<> save();

    Clock &clock_;
    QString path_; // empty until loaded
    QSet<QString> keys_;
    bool dirty_ = false;
    bool writing_ = false;
    std::unique_ptr<Timer> timer_;
    std::unique_ptr<Timer> fired_; // the timer whose callback started the last save
    QThreadPool writer_;           // one thread: the writes land in the order they were made
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace lumivare
