/*
 * Shows one preview picture and looks after its loading. setShot() turns look and screen into a
 * path, then takes the picture from a process-wide cache or starts load(), which decodes it on
 * another thread. generation_ tells a finished decode whether the widget still wants it.
 * paintEvent() draws the state it finds: the picture, the glyph for a missing one, or the bare
 * panel while loading.
 */
#include "kiosk/page/kiosk_theme_shot.h"

#include "base/off_thread.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace lumivare {

namespace {

constexpr char32_t kImageGlyph = 0xE3F4;
constexpr qreal kAspect = 16.0 / 10.0;
constexpr qreal kGlyphShare = 0.22; // of the frame's height

// Decoded pictures by path; a null image is one that could not be loaded.
QHash<QString, QImage> &decoded()
{
    // Entries are added and not removed, so a path that failed once is not tried again while the
    // process runs.
    static QHash<QString, QImage> pictures;
    return pictures;
}

} // namespace

KioskThemeShot::KioskThemeShot(const KioskTheme &look, const QString &screen, qreal radius, QWidget *parent)
    : QWidget(parent), radius_(radius)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setShot(look, screen);
}

void KioskThemeShot::setShot(const KioskTheme &look, const QString &screen)
{
    setObjectName(QStringLiteral("theme-shot-%1-%2").arg(look.id, screen));
    const QString path = look.preview(screen);
    // The same path keeps the picture, or the decode already under way.
    if (path == path_)
        return;
    path_ = path;
    // Outdates any decode still running. If decode 1 ends after a second setShot() made this 2,
    // its picture is cached but not shown.
    ++generation_;
    const auto known = decoded().constFind(path);
    if (known != decoded().constEnd()) {
        image_ = *known;
        missing_ = image_.isNull();
        loading_ = false;
    } else {
        // Clears the former picture, so it is not shown under the new look while loading.
        image_ = QImage();
        missing_ = false;
        loading_ = true;
        // load() copies path_ and generation_ before it first suspends, so both must be set by
        // now.
        load();
    }
    update();
}

QCoro::Task<> KioskThemeShot::load()
{
    // The widget may be destroyed during the decode; after the await, members are reached through
    // self only.
    QPointer<KioskThemeShot> self(this);
    const quint64 generation = generation_;
    const QString path = path_;
    auto decoding = runOffThread([path] { return QImage(path); });
    const QImage image = co_await decoding;
    // Stored before the check below, so the work is kept even if the widget is gone or has moved
    // on.
    decoded().insert(path, image);
    if (!self || self->generation_ != generation)
        co_return;
    self->image_ = image;
    self->missing_ = image.isNull();
    self->loading_ = false;
    self->update();
}

int KioskThemeShot::heightForWidth(int width) const
{
    return qRound(width / kAspect);
}

QSize KioskThemeShot::sizeHint() const
{
    return {320, heightForWidth(320)};
}

QRectF KioskThemeShot::frame() const
{
    // The largest 16:10 box that fits, centred.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Width first, then height if that is too tall: a 400 by 200 box would need a height of 250,
    // so the frame becomes 320 by 200.
    QSizeF size(box.width(), box.width() / kAspect);
    if (size.height() > box.height())
        size = QSizeF(box.height() * kAspect, box.height());
    QRectF framed(QPointF(), size);
    framed.moveCenter(box.center());
    return framed;
}

void KioskThemeShot::paintEvent(QPaintEvent *)
{
    const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
    if (!theme)
        return;
    const ui::StudioColors &colors = theme->colors;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF box = frame();
    QPainterPath outline;
    outline.addRoundedRect(box, radius_, radius_);
    painter.fillPath(outline, colors.panel);
    if (!image_.isNull()) {
        painter.save();
        painter.setClipPath(outline);
        // Cover: scaled so that the shorter side fills the frame, the rest cut off evenly.
        const qreal scale = std::max(box.width() / image_.width(), box.height() / image_.height());
        // For a 400 by 400 picture in a 320 by 200 frame the scale is 0.8, the larger of 0.8 and
        // 0.5; the target is 320 by 320, and 60 are clipped off at top and bottom.
        QRectF target(0, 0, image_.width() * scale, image_.height() * scale);
        target.moveCenter(box.center());
        painter.drawImage(target, image_);
        painter.restore();
    } else if (missing_) {
        const qreal side = box.height() * kGlyphShare;
        QRectF glyph(0, 0, side, side);
        glyph.moveCenter(box.center());
        ui::Glyph::paint(painter, glyph, kImageGlyph, colors.textMuted);
    }
    // Drawn last, so the outline lies over the picture's edge.
    painter.setPen(QPen(colors.line, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

} // namespace lumivare
