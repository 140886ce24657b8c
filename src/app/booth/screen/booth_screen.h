#pragma once
// The customer screen's service: what its stage shows and whether it runs, kept under the
// "boothScreen." preference keys. The screen's own HTTP server is not part of this build yet:
// load reads the settings and opens nothing.

#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace lumivare {

class Preferences;

enum class BoothScreenShows { latest, selected, live };

inline constexpr std::array<BoothScreenShows, 3> kBoothScreenShows = {BoothScreenShows::latest, BoothScreenShows::selected,
                                                                      BoothScreenShows::live};

// "latest", "selected", "live": the stored form.
QString boothScreenShowsName(BoothScreenShows shows);
std::optional<BoothScreenShows> boothScreenShowsFromName(const QString &name);
// "Latest shot", "Selected photo", "Live view", translated.
QString boothScreenShowsLabel(BoothScreenShows shows);

class BoothScreen : public QObject {
    Q_OBJECT
public:
    static inline const QString kEnabledKey = QStringLiteral("boothScreen.enabled");
    static inline const QString kShowsKey = QStringLiteral("boothScreen.shows");

    // No disk or network work.
    explicit BoothScreen(Preferences &preferences, QObject *parent = nullptr);

    BoothScreenShows shows() const { return shows_; }
    // The stored wish that the screen runs.
    bool enabled() const { return enabled_; }
    // The user text of the last failed start; none while nothing failed.
    const std::optional<QString> &problem() const { return problem_; }

    // Reads both settings (a missing or unknown name keeps the current choice) and notifies.
    void load();
    void setShows(BoothScreenShows shows);

signals:
    void changed();

private:
    Preferences &preferences_;
    BoothScreenShows shows_ = BoothScreenShows::latest;
    bool enabled_ = false;
    std::optional<QString> problem_;
};

} // namespace lumivare
