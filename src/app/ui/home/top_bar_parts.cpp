/*
 * Holds what the top bars are built from: the themed base class, helpers that turn state into
 * labels, the camera pill and the press-and-hold eye button. The label helpers work only from
 * their arguments and the current language, so a bar can call them on every refresh.
 * `ThemedTopBar` turns style, parent and language changes into `restyle` or `refresh`, which the
 * concrete bar completes with its own sheet and contents. The eye button handles the mouse itself
 * and reports through two callbacks, one for a click and one for the start and end of a hold.
 */
#include "ui/home/top_bar_parts.h"

#include "camera/camera_service.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace lumivare::ui {

namespace {

constexpr char32_t kCameraGlyph = 0xE412; // photo_camera
constexpr char32_t kCancelGlyph = 0xE5C9; // cancel
constexpr int kIcon = 18;

// Any role not named here, "muted" among them, gets the muted text colour, so a misspelt role
// shows as a grey dot rather than as an error.
QColor roleColour(const StudioColors &colors, const char *role)
{
    const QString name = QString::fromLatin1(role);
    if (name == QLatin1String("ok"))
        return colors.ok;
    if (name == QLatin1String("warn"))
        return colors.warn;
    if (name == QLatin1String("danger"))
        return colors.danger;
    return colors.textMuted;
}

} // namespace

// The returned function refers to `hooks` rather than copying it, so `hooks` must outlive every
// button that holds the function. In return, `run` is looked up at each call and may be set later.
std::function<void()> runAction(const TopBarHooks &hooks, HomeAction action)
{
    return [&hooks, action] {
        if (hooks.run)
            hooks.run(action);
    };
}

// Photos without edits are skipped, so a reset that would change nothing never reaches
// `setAdjustments`.
void resetSelectedEdits(Library &library)
{
    const PhotoPtr photo = library.selected();
    if (photo && photo->isEdited())
        library.setAdjustments(*photo, Adjustments{}, QStringLiteral("Reset all"));
}

void ThemedTopBar::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (restyling_ || !theme)
        return;
    // `setStyleSheet` sends a style change straight back to `changeEvent`, which calls `restyle`
    // again; the flag ends that loop at the first nested call.
    restyling_ = true;
    const QString sheet = styleSheetFor(theme->colors);
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
    restyling_ = false;
    // Runs even when the sheet was unchanged, because icons are drawn from theme colours that the
    // sheet may not contain.
    refresh();
}

void ThemedTopBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ParentChange)
        restyle();
    else if (event->type() == QEvent::LanguageChange)
        refresh();
}

QString topBarZoomLabel(double zoom)
{
    // Rounding comes before the comparison, so 1.004 also gives 100 and reads "Fit", while 1.5
    // reads "150%".
    const long percent = std::lround(zoom * 100);
    if (percent == 100)
        return l10n::tr(QStringLiteral("Fit"));
    return QStringLiteral("%1%").arg(percent);
}

QString folderTitle(const Library &library)
{
    if (!library.root())
        return l10n::tr(QStringLiteral("Open folder"));
    // `cleanPath` removes a trailing slash first: "/photos/june/" gives "june", whereas `fileName`
    // on the uncleaned path would return an empty string.
    return QFileInfo(QDir::cleanPath(*library.root())).fileName();
}

// A countdown takes precedence over `busy` for the label and the glyph, but `busy` still disables
// the button in either case. Without a countdown, busy gives "Shooting…" on a disabled button.
ShootFace shootFace(std::optional<int> countdown, bool busy, bool canShoot)
{
    ShootFace face;
    if (countdown) {
        face.label = l10n::tr(QStringLiteral("Cancel ({n})"), {{QStringLiteral("n"), QString::number(*countdown)}});
        face.codePoint = kCancelGlyph;
    } else {
        face.label = busy ? l10n::tr(QStringLiteral("Shooting…")) : l10n::tr(QStringLiteral("Shoot"));
        face.codePoint = kCameraGlyph;
    }
    face.tooltip = canShoot ? l10n::tr(QStringLiteral("Shoot (Space)"))
                            : l10n::tr(QStringLiteral("Connect a camera by USB to shoot from here"));
    face.enabled = canShoot && !busy;
    return face;
}

// The second value is a role word rather than a colour; `roleColour` resolves it at paint time, so
// the face stays valid across theme changes.
CameraPillFace cameraPillFace(CameraStatus status, const std::optional<QString> &cameraName)
{
    switch (status) {
    case CameraStatus::unsupported:
        return {l10n::tr(QStringLiteral("No tethering")), "muted"};
    case CameraStatus::waiting:
        return {l10n::tr(QStringLiteral("No camera")), "muted"};
    case CameraStatus::connecting:
        return {l10n::tr(QStringLiteral("Connecting…")), "warn"};
    case CameraStatus::ready:
        return {cameraName && !cameraName->isEmpty() ? *cameraName : l10n::tr(QStringLiteral("Camera")), "ok"};
    case CameraStatus::failed:
        return {l10n::tr(QStringLiteral("Camera error")), "danger"};
    }
    return {};
}

CameraPill::CameraPill(const CameraService &camera, std::function<void()> onTap, bool compact, QWidget *parent)
    : QToolButton(parent), camera_(camera), compact_(compact)
{
    setObjectName(QStringLiteral("topbar-pill"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kHeight);
    connect(this, &QToolButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    refresh();
}

void CameraPill::refresh()
{
    face_ = cameraPillFace(camera_.status(), camera_.cameraName());
    setToolTip(l10n::tr(QStringLiteral("Tethered capture")));
    setAccessibleName(face_.label);
    // The label is part of the width, so the layout has to ask for `sizeHint` again; `update`
    // alone would repaint at the old size.
    updateGeometry();
    update();
}

// Must add up the same parts as `paintEvent`: padding, dot, a gap of 6, icon, and unless compact
// another gap of 6 and the label. A change to one needs the same change in the other, or the label
// is cut off.
QSize CameraPill::sizeHint() const
{
    const int padding = compact_ ? kCompactPadding : kPadding;
    int width = 2 * padding + kDot + 6 + kIcon;
    if (!compact_)
        width += 6 + fontMetrics().horizontalAdvance(face_.label);
    return {width, kHeight};
}

void CameraPill::paintEvent(QPaintEvent *)
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme)
        return;
    const StudioColors &colors = theme->colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of half a pixel centres the one pixel outline on whole pixels, which keeps it
    // sharp and inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors.line, 1));
    painter.setBrush(underMouse() ? colors.panel : Qt::transparent);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    qreal x = compact_ ? kCompactPadding : kPadding;
    painter.setPen(Qt::NoPen);
    painter.setBrush(roleColour(colors, face_.dot));
    painter.drawEllipse(QRectF(x, (height() - kDot) / 2.0, kDot, kDot));
    x += kDot + 6;
    Glyph::paint(painter, QRectF(x, (height() - kIcon) / 2.0, kIcon, kIcon), kCameraGlyph, colors.text);
    x += kIcon + 6;
    if (!compact_) {
        painter.setPen(colors.text);
        painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, face_.label);
    }
}

EyeButton::EyeButton(Clock &clock, std::function<void()> onClick, std::function<void(bool)> onHold, QWidget *parent)
    : QToolButton(parent), clock_(clock), onClick_(std::move(onClick)), onHold_(std::move(onHold))
{
    setObjectName(QStringLiteral("eye"));
    setShowing(false);
}

EyeButton::~EyeButton() = default;

void EyeButton::setShowing(bool showing)
{
    setToolTip(showing ? l10n::tr(QStringLiteral("Showing the original: click for the edit (\\)"))
                       : l10n::tr(QStringLiteral("Show the original (\\, hold to peek)")));
}

// The base class is not called, so a mouse click does not emit `clicked`; use the callbacks
// instead. The timer set here decides between click and hold: if it fires before the release, the
// press becomes a hold.
void EyeButton::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setDown(true);
    // The timer callback may run after the button has been destroyed, so it goes through a guarded
    // pointer.
    const QPointer<EyeButton> self(this);
    holdTimer_ = clock_.singleShot(kHoldDelay, [self] {
        if (!self)
            return;
        self->holding_ = true;
        if (self->onHold_)
            self->onHold_(true);
    });
    event->accept();
}

void EyeButton::mouseReleaseEvent(QMouseEvent *event)
{
    // `isDown` is also false when the button was disabled during the press, so the later release
    // neither clicks nor ends the hold a second time.
    if (event->button() != Qt::LeftButton || !isDown()) {
        event->ignore();
        return;
    }
    setDown(false);
    holdTimer_.reset();
    event->accept();
    // A press that became a hold never counts as a click, wherever the mouse is released.
    if (holding_) {
        endHold();
        return;
    }
    if (rect().contains(event->position().toPoint()) && onClick_)
        onClick_();
}

void EyeButton::endHold()
{
    holdTimer_.reset();
    if (!holding_)
        return;
    // Cleared before the callback, which can trigger a redraw that disables the button and leads
    // back here. The nested call then returns early, and each hold reports its end once.
    holding_ = false;
    if (onHold_)
        onHold_(false);
}

void EyeButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    // A hold cut short (the button disabled or hidden mid-press) still ends the peek.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        // Resetting the down state makes `mouseReleaseEvent` ignore the release still to come.
        // `endHold` also drops a timer that has not fired yet, so no peek starts on a disabled
        // button.
        setDown(false);
        endHold();
    }
}

} // namespace lumivare::ui
