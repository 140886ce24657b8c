#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace lumivare::host {

// The photos a camera announced that have not reached the folder yet, per camera for the life of
// the program: a download cut short by an unplug, a save that failed (a full disk). The camera's
// next session downloads them first, though everything else on its card at that time is left
// there. The bridge keeps one for the process and hands it to every event tether. Main thread only.
class UnsavedShots {
public:
    static constexpr int kSaveAttempts = 3;

    struct Shot {
        quint32 handle = 0;
        QString name;     // from ObjectInfo; empty until it was read
        qint64 size = -1; // likewise
        int failedSaves = 0;
    };

    // The camera's key: its maker, model and serial number.
    static QString cameraKey(const QString &maker, const QString &model, const QString &serialNumber);

    // An announced photo whose download starts; remembered until it is saved or forgotten.
    void remember(const QString &camera, quint32 handle);
    // What its ObjectInfo said.
    void describe(const QString &camera, quint32 handle, const QString &name, qint64 size);
    // Its save failed; answers the failed saves so far.
    int saveFailed(const QString &camera, quint32 handle);
    // Saved, or not a photo, or given up.
    void forget(const QString &camera, quint32 handle);
    // The camera became known under another key: its photos move there.
    void moveCamera(const QString &from, const QString &to);

    // The photos of the camera still to save, in the order they were announced.
    QList<Shot> of(const QString &camera) const;
    std::optional<Shot> find(const QString &camera, quint32 handle) const;

private:
    QHash<QString, QList<Shot>> cameras_;
};

} // namespace lumivare::host
