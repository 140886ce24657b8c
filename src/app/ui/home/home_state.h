#pragma once
// The editor window's state record: what the home page and the regions around it read and change.
// It lives as long as the page, so rebuilding the page's widgets never loses it.

#include "base/clock.h"
#include "library/photo.h"
#include "ui/panels/studio_panel.h"
#include "ui/viewer/histogram.h"

#include <QDateTime>
#include <QList>
#include <QMatrix4x4>
#include <QObject>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

namespace lumivare {
class EraserController;
class IdPhotoController;
} // namespace lumivare

namespace lumivare::ui {

class LiquifyController;

enum class StudioMode { projects, retouch };
enum class FilmstripSize { large, small, hidden };
enum class HomeLayout { compact, wide };

inline constexpr int kWideFromWidth = 900;
inline constexpr int kPanelColumnWidth = 340;
inline constexpr Milliseconds kLiveHold{2500};

// Below 900 points the compact layout, from 900 the wide one.
HomeLayout layoutForWidth(int width);
// The compact layout's panel sheet: 42 % of the height available, kept within 200..480 points.
int panelSheetHeightFor(int availableHeight);
// The photo with the latest time stamp among all of them; of equal stamps the earlier in the
// list wins. None without photos.
std::optional<QString> newestPhotoPath(const QList<PhotoPtr> &photos);

// The canvas's zoom and pan; every change notifies.
class ZoomTransform : public QObject {
    Q_OBJECT
public:
    const QMatrix4x4 &value() const { return value_; }
    // The zoom factor (1 is fit).
    double scale() const { return value_(0, 0); }
    void set(const QMatrix4x4 &value);
    // A pure zoom by the factor, without pan.
    void setScale(double scale);
    void reset() { set(QMatrix4x4()); }

signals:
    void changed();

private:
    QMatrix4x4 value_;
};

struct HomeState {
    HomeState();
    ~HomeState();
    HomeState(const HomeState &) = delete;
    HomeState &operator=(const HomeState &) = delete;

    StudioMode mode = StudioMode::retouch;
    // The rail entry whose panel shows.
    StudioPanel panel = StudioPanel::looks;
    FilmstripSize filmstrip = FilmstripSize::large;
    bool compare = false;
    bool dragging = false;
    bool showOriginal = false;
    bool peeking = false;
    // None: the tether settings' mirror.
    std::optional<bool> liveMirror;
    bool liveGrid = true;
    // Until then the canvas shows the newest photo in place of the live view.
    std::optional<QDateTime> liveHoldUntil;
    std::optional<QString> newestPath;
    std::unique_ptr<Timer> liveHoldTimer;
    bool showHistogram = false;
    bool histogramBusy = false;
    // Kept until the next one is computed; turning the histogram off keeps it.
    std::optional<Histogram> histogram;
    bool compactPanelOpen = false;
    std::unique_ptr<EraserController> eraser;
    std::unique_ptr<ZoomTransform> zoom;
    // Made on first use (HomePage::idPhoto).
    std::unique_ptr<IdPhotoController> idPhoto;
    // The photo of the liquify session, loading or open; none while liquify is closed.
    std::optional<QString> liquifyPath;
    // The open session, made once its photo's stored grid and shape are known.
    std::unique_ptr<LiquifyController> liquify;
    // Counts the sessions begun, so that a load that finishes late knows whether it is still wanted.
    quint64 liquifyLoads = 0;
    std::optional<QString> selectedPath;
    QSize canvasSize{800, 600};
    bool shutterWasBusy = false;
};

} // namespace lumivare::ui
