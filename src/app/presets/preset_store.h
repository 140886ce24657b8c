#pragma once
// The built-in presets, the user's own ("My looks"), the automatic look for new shots, and the
// import and export of presets. Lives as long as the controller; loaded once at start.

#include "engine/model/adjustments.h"
#include "presets/preset.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

namespace lumivare {

class Preferences;

// The outcome of one Lightroom / .cube import.
struct LookImport {
    QList<Preset> looks; // added, in the order of the files
    QStringList ignored; // "Texture", "Profile", "Masks", "Lens corrections": first met, no repeats
    QStringList failed;  // file names (with extension) that could not be imported
};

class PresetStore : public QObject {
    Q_OBJECT
public:
    // No disk or preference access. looksFolder: where own look files live; empty means the
    // folder "looks" of the application-support folder.
    explicit PresetStore(QString looksFolder = {}, QObject *parent = nullptr);

    // Keeps the store for later saves and reads the user presets and the automatic look. A stored
    // list that does not read is logged and left out (the defaults stand); it is kept under
    // "presets.mine.bad" before anything overwrites it. Notifies once at the end.
    QCoro::Task<> load(Preferences &preferences);

    // The user presets in their order, then the built-ins.
    QList<Preset> all() const;
    const QList<Preset> &userLooks() const { return userLooks_; }
    std::optional<Preset> byId(const QString &id) const;
    // `mine` first when there are user presets, then every built-in category that has a preset.
    QList<PresetCategory> categories() const;

    // A user preset "mine-<microseconds>"; no look file is written.
    Preset create(const QString &name, const Adjustments &adjustments);
    // Removes the user presets with the id; an automatic look of that id is cleared and turned off.
    // Look files stay on disk.
    void remove(const QString &id);
    // Intensity and look id are kept when not given.
    void setAuto(bool enabled, std::optional<double> intensity = std::nullopt,
                 std::optional<QString> lookId = std::nullopt);

    const std::optional<QString> &autoLookId() const { return autoLookId_; }
    double autoIntensity() const { return autoIntensity_; }
    bool autoEnabled() const { return autoEnabled_; }
    std::optional<Preset> autoLook() const;
    // The automatic look's adjustments at the automatic intensity, when enabled and found.
    std::optional<Adjustments> autoAdjustments() const;

    // Writes the presets exchange file with every user preset; embeds the look files they use that
    // live in the looks folder. Returns the number of presets written.
    QCoro::Task<int> exportMine(QString path);
    // Adds the presets of an exchange file (or a JSON array of presets) under new ids, their
    // embedded looks as new look files. A look path that names no embedded look is dropped.
    // Returns the number added.
    QCoro::Task<int> importFrom(QString path);
    // Turns Lightroom presets (XMP, lrtemplate, any file with an XMP packet) and .cube files into
    // user presets with new look files, one file after another.
    QCoro::Task<LookImport> importLightroom(QStringList paths);

signals:
    void changed();

private:
    // The looks folder, created with its parents.
    QCoro::Task<QString> looksDir() const;
    void save();

    QString looksFolder_;
    QList<Preset> userLooks_;
    std::optional<QString> autoLookId_;
    double autoIntensity_ = 1;
    bool autoEnabled_ = false;
    Preferences *preferences_ = nullptr;
    std::optional<QString> unreadableStored_;
};

} // namespace lumivare
