#pragma once

#include "cloud/upload_state.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace lumivare {

class Clock;
class KioskController;
class Timer;
struct Photo;

// Where the badges read how far a shot has come: its uploads to Drive, the key of its edited copy
// and whether that copy is being made. Read anew at every refresh; nothing is kept.
struct ShotProgress {
    std::function<UploadState(const QString &path)> stateOf;
    std::function<UploadState(const QString &path, const QString &editedKey)> editedStateOf;
    std::function<double()> progress; // of the file being sent now, 0..1
    std::function<QString(const Photo &)> editedKey;
    std::function<bool(const Photo &)> styling;

    // The kiosk's own uploader and style runs.
    static ShotProgress of(KioskController &kiosk);
};

inline constexpr QRgb kBadgeDone = 0xFF5CCB78;
inline constexpr QRgb kBadgeFailed = 0xFFFFC24D;
inline constexpr QRgb kBadgeStyling = 0xFFFFD27A;

// A round badge: a disc, a ring filled to `fill` (spinning without one) and an icon. On framed
// looks its colours follow the theme.
class ShotDot : public QWidget {
    Q_OBJECT
public:
    ShotDot(Clock &clock, char32_t icon, QColor colour, int size, std::optional<qreal> fill, QWidget *parent = nullptr);
    ~ShotDot() override;

    char32_t icon() const { return icon_; }
    QColor colour() const { return colour_; }
    std::optional<qreal> fill() const { return fill_; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Clock &clock_;
    char32_t icon_;
    QColor colour_;
    std::optional<qreal> fill_;
    std::unique_ptr<Timer> spin_;
};

// The badge of one upload (the camera file's, or the edited copy's), keyed by its state.
QWidget *uploadBadge(Clock &clock, UploadState state, bool edited, double progress, int size, QWidget *parent);
// The edited copy's progress of a shot with edits; the camera file's of one without.
QWidget *shotBadge(Clock &clock, const ShotProgress &source, const Photo &shot, int size, QWidget *parent);
// The one badge of a thumbnail (30 across): how far the whole shot has come.
QWidget *thumbBadge(Clock &clock, const ShotProgress &source, const Photo &shot, QWidget *parent);
// The same badge drawn at another size.
QWidget *thumbBadge(Clock &clock, const ShotProgress &source, const Photo &shot, int size, QWidget *parent);
// The camera file's badge, then for a shot with edits its shot badge, 8 apart.
QWidget *badgeRow(Clock &clock, const ShotProgress &source, const Photo &shot, int size, QWidget *parent);

} // namespace lumivare
