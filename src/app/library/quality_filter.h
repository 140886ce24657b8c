#pragma once
// Which quality findings hold a photo back from automatic uploads: the studio's two settings,
// "quality.enabled" and "quality.checks", loaded once at start.

#include "library/photo.h"

#include <QObject>

#include <QCoro/QCoroTask>

namespace lumivare {

class Preferences;

class QualityFilter : public QObject {
    Q_OBJECT
public:
    static constexpr char kEnabledKey[] = "quality.enabled";
    static constexpr char kChecksKey[] = "quality.checks";

    // On, with all five checks; no disk access.
    explicit QualityFilter(QObject *parent = nullptr);

    // Reads both settings (an absent one keeps its value; unknown check names are ignored) and
    // notifies.
    QCoro::Task<> load(Preferences &preferences);

    bool enabled() const { return enabled_; }
    const QualityIssues &checks() const { return checks_; }

    // The photo's findings that hold it back: none when the filter is off, the photo was released
    // for upload anyway or was never checked.
    QualityIssues blocking(const Photo &photo) const;
    bool holds(const Photo &photo) const { return !blocking(photo).empty(); }

signals:
    void changed();

private:
    bool enabled_ = true;
    QualityIssues checks_;
    Preferences *preferences_ = nullptr;
};

} // namespace lumivare
