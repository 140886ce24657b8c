/*
 * Turns the upload and styling state of a shot into small round badges. ShotProgress supplies the
 * state through callbacks, the builder functions choose icon, colour and fill from it, and ShotDot
 * paints the result. A badge keeps the values it was built with, so a change of state is shown by
 * building a new one. Only the spinning ring moves by itself, driven by the clock while the badge
 * is shown. Object names carry the state, so a badge can be told apart without looking at its
 * pixels.
 */
#include "kiosk/screens/kiosk_shot_badges.h"

#include "base/clock.h"
#include "cloud/drive/drive_uploader.h"
#include "controller/app_controller.h"
#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/session/kiosk_controller.h"
#include "library/photo.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QBoxLayout>
#include <QPainter>

#include <algorithm>

namespace lumivare {

namespace {

constexpr char32_t kCameraFileGlyph = 0xF15C;
constexpr char32_t kEditedCopyGlyph = 0xF097;
constexpr char32_t kAllUploadedGlyph = 0xE668;
constexpr int kThumbBadgeSize = 30;
constexpr int kRowApart = 8;
constexpr Milliseconds kSpinFrame{33};
// A turn of 1200 ms at 33 ms a frame moves the arc by about 10 degrees each time.
constexpr qint64 kTurnMs = 1200;
// Share of the ring the spinning arc covers: 0.28 of 360 is about 101 degrees.
constexpr qreal kSpinArc = 0.28;

QString stateName(UploadState state)
{
    switch (state) {
    case UploadState::none:
        return QStringLiteral("none");
    case UploadState::waiting:
        return QStringLiteral("waiting");
    case UploadState::uploading:
        return QStringLiteral("uploading");
    case UploadState::failed:
        return QStringLiteral("failed");
    case UploadState::done:
        return QStringLiteral("done");
    }
    // Reached only by a value outside the enum. The switch has no default label, so a compiler can
    // warn when a new state is left out.
    return QStringLiteral("none");
}

} // namespace

// The callbacks hold references to the kiosk and its app controller, so the result must not
// outlive them. Each call asks the services again, and a kept ShotProgress therefore still gives
// current answers.
ShotProgress ShotProgress::of(KioskController &kiosk)
{
    AppController &app = kiosk.app();
    return {
        .stateOf = [&app](const QString &path) { return app.drive().stateOf(path); },
        .editedStateOf = [&app](const QString &path,
                                const QString &key) { return app.drive().editedStateOf(path, key); },
        .progress = [&app] { return app.drive().progress(); },
        .editedKey = [&app](const Photo &photo) { return app.editedKey(photo); },
        .styling = [&kiosk](const Photo &photo) { return kiosk.styling(photo); },
    };
}

ShotDot::ShotDot(Clock &clock, char32_t icon, QColor colour, int size, std::optional<qreal> fill, QWidget *parent)
    : QWidget(parent), clock_(clock), icon_(icon), colour_(colour), fill_(fill)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ShotDot::~ShotDot() = default;

void ShotDot::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A dot with a fill stands still and needs no timer. The check on spin_ keeps a running timer
    // when another show event arrives.
    if (!fill_ && !spin_)
        spin_ = clock_.periodic(kSpinFrame, [this] { update(); });
}

void ShotDot::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // No repaints are needed while hidden. The angle comes from the clock and not from a frame
    // count, so the ring picks up at the right place when shown again.
    spin_.reset();
}

void ShotDot::paintEvent(QPaintEvent *)
{
    const KioskSkin skin = KioskSkinContext::skin(this);
    const bool framed = skin.framed;
    const bool themed = ui::StudioTheme::find(this) != nullptr;
    const ui::StudioColors colours = themed ? ui::StudioTheme::colors(this) : ui::StudioColors::dark();
    const qreal side = std::min(width(), height());
    // On unframed looks the ring grows with the badge within limits: 30 across gives 1.875, 40
    // gives 2.5, and 60 would give 3.75 but is held at 3.
    const qreal ringWidth = framed ? 2.5 : std::clamp(side / 16, 1.5, 3.0);
    const bool full = fill_ && *fill_ >= 1;

    QColor colour = colour_;
    QColor track(255, 255, 255, 61);
    QColor disc(0, 0, 0, 115);
    QColor icon(255, 255, 255, 217);
    if (framed) {
        const QColor ink = skin.inkOr(colours.text);
        disc = colours.surface;
        track = colours.line;
        // On framed looks colour_ serves as a key rather than as the colour drawn: the three badge
        // constants are matched exactly and swapped for theme colours, and anything else, such as
        // the white of a waiting upload, becomes the ink. A caller passing a slightly different
        // green would lose the done look.
        if (colour_.rgba() == kBadgeDone)
            colour = colours.ok;
        else if (colour_.rgba() == kBadgeFailed)
            colour = colours.warn;
        else if (colour_.rgba() == kBadgeStyling)
            colour = skin.softAccent.value_or(colours.line);
        else
            colour = ink;
        icon = full && colour_.rgba() == kBadgeDone ? colours.ok : ink;
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(box);
    // A pen draws half its width to each side of the line, so the ring is pulled in by that half
    // to keep the stroke inside the widget.
    const QRectF ring = box.adjusted(ringWidth / 2, ringWidth / 2, -ringWidth / 2, -ringWidth / 2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(track, ringWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(ring);
    painter.setPen(QPen(colour, ringWidth, Qt::SolidLine, Qt::RoundCap));
    if (fill_) {
        // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 90 * 16 puts the beginning at the top, and a negative span runs clockwise: a
        // fill of 0.25 spans -1440, a quarter turn. At 0 nothing is drawn over the track, since
        // the round cap would leave a dot.
        const qreal part = std::clamp(*fill_, 0.0, 1.0);
        if (part >= 1)
            painter.drawEllipse(ring);
        else if (part > 0)
            painter.drawArc(ring, 90 * 16, -qRound(part * 360 * 16));
    } else {
        // The angle follows from the time alone, so a badge rebuilt by a refresh goes on where the
        // old one was. 300 ms into a turn the arc starts at 90 - 90 = 0 degrees, three o'clock.
        const qint64 elapsed = clock_.now().toMSecsSinceEpoch() % kTurnMs;
        const int start = qRound((90 - double(elapsed) / kTurnMs * 360) * 16);
        painter.drawArc(ring, start, -qRound(kSpinArc * 360 * 16));
    }
    const QRectF glyph(side / 4, side / 4, side / 2, side / 2);
    ui::Glyph::paint(painter, glyph, icon_, icon);
}

QWidget *uploadBadge(Clock &clock, UploadState state, bool edited, double progress, int size, QWidget *parent)
{
    QColor colour = Qt::white;
    // Zero is a fill too: waiting and none show an empty, still ring. An empty optional would make
    // the dot spin.
    std::optional<qreal> fill = 0.0;
    switch (state) {
    case UploadState::done:
        colour = QColor::fromRgba(kBadgeDone);
        fill = 1.0;
        break;
    case UploadState::failed:
        colour = QColor::fromRgba(kBadgeFailed);
        fill = 1.0;
        break;
    case UploadState::uploading:
        // A file whose first bytes are only just on their way still shows that it has begun.
        fill = std::clamp(progress, 0.02, 1.0);
        break;
    case UploadState::waiting:
    case UploadState::none:
        break;
    }
    auto *dot = new ShotDot(clock, edited ? kEditedCopyGlyph : kCameraFileGlyph, colour, size, fill, parent);
    dot->setObjectName(QStringLiteral("kiosk-upload-") + (edited ? QStringLiteral("edited-") : QString()) +
                       stateName(state));
    return dot;
}

QWidget *shotBadge(Clock &clock, const ShotProgress &source, const Photo &shot, int size, QWidget *parent)
{
    if (!shot.isEdited())
        return uploadBadge(clock, source.stateOf(shot.path), false, source.progress(), size, parent);
    // Styling is asked first, as an earlier edited copy may have an upload state of its own while
    // the new one is being made.
    if (source.styling(shot)) {
        auto *dot = new ShotDot(clock, kEditedCopyGlyph, QColor::fromRgba(kBadgeStyling), size, std::nullopt, parent);
        dot->setObjectName(QStringLiteral("kiosk-styling"));
        return dot;
    }
    return uploadBadge(clock, source.editedStateOf(shot.path, source.editedKey(shot)), true, source.progress(), size,
                       parent);
}

// Goes through the stages in order: the camera file until it is uploaded, then the edited copy if
// there is one, and the common done mark once nothing is left.
QWidget *thumbBadge(Clock &clock, const ShotProgress &source, const Photo &shot, int size, QWidget *parent)
{
    const UploadState camera = source.stateOf(shot.path);
    if (camera != UploadState::done)
        return uploadBadge(clock, camera, false, source.progress(), size, parent);
    if (!shot.isEdited() ||
        (source.editedStateOf(shot.path, source.editedKey(shot)) == UploadState::done && !source.styling(shot))) {
        auto *dot = new ShotDot(clock, kAllUploadedGlyph, QColor::fromRgba(kBadgeDone), size, 1.0, parent);
        dot->setObjectName(QStringLiteral("kiosk-thumb-done"));
        return dot;
    }
    // Here the camera file is done and the shot is edited, so this gives either the styling
    // spinner or the edited copy's upload.
    return shotBadge(clock, source, shot, size, parent);
}

QWidget *thumbBadge(Clock &clock, const ShotProgress &source, const Photo &shot, QWidget *parent)
{
    return thumbBadge(clock, source, shot, kThumbBadgeSize, parent);
}

QWidget *badgeRow(Clock &clock, const ShotProgress &source, const Photo &shot, int size, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("kiosk-badges"));
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *items = new QHBoxLayout(row);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(kRowApart);
    items->addWidget(uploadBadge(clock, source.stateOf(shot.path), false, source.progress(), size, row));
    if (shot.isEdited())
        items->addWidget(shotBadge(clock, source, shot, size, row));
    // Fixes the row to its contents so that a parent can place it by its size without a layout: at
    // size 40 it is 40 wide for a plain shot and 40 + 8 + 40 = 88 for an edited one.
    row->setFixedSize(row->sizeHint());
    return row;
}

} // namespace lumivare
