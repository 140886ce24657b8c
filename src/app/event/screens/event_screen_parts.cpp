/*
 * Gives the event screens their shared colours, shot pictures, status chip and tap target. A
 * shot's edits are turned into a render key, and the key together with the path forms the identity
 * by which callers decide whether a picture has to be replaced. EventTap stacks a border above one
 * picture and lets both pass the mouse through, so that the button itself receives the tap.
 */
#include "event/screens/event_screen_parts.h"

#include "cloud/drive/drive_uploader.h"
#include "controller/app_controller.h"
#include "event/event_controller.h"
#include "kiosk/controls/kiosk_photo.h"
#include "kiosk/controls/kiosk_rendered_photo.h"
#include "ui/widgets/glyph.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace lumivare {

namespace {

constexpr int kChipIcon = 18;
constexpr qreal kChipRadius = 4;
constexpr qreal kChipBorderOpacity = 0.6;

// The tap target's border, over its picture.
class TapBorder : public QWidget {
public:
    explicit TapBorder(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

    int width_ = 0;
    QColor colour_;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (width_ <= 0)
            return;
        QPainter painter(this);
        painter.setPen(QPen(colour_, width_));
        painter.setBrush(Qt::NoBrush);
        const qreal half = width_ / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
};

} // namespace

// Falls back to the dark colours where no theme is found around the widget, so colours read before
// it has its final place may differ and have to be read again.
ui::StudioColors eventColours(const QWidget *place)
{
    return ui::StudioTheme::find(place) ? ui::StudioTheme::colors(place) : ui::StudioColors::dark();
}

// Made from the adjustments alone, so two shots with equal edits share this key;
// eventShotIdentity() adds the path to tell them apart.
QString eventRenderKey(const Photo &shot)
{
    return QStringLiteral("event:") + QString::fromUtf8(shot.adjustments.toJsonText());
}

// An unedited shot ends in the bare separator, as in "a.jpg|"; an edited one goes on with its
// render key. Any change of the edits therefore gives a new identity.
QString eventShotIdentity(const Photo &shot)
{
    return shot.path + u'|' + (shot.isEdited() ? eventRenderKey(shot) : QString());
}

QWidget *eventPhoto(const Photo &shot, ThumbnailCache &cache, int decodeWidth, KioskFit fit, QWidget *parent)
{
    if (shot.isEdited())
        return new KioskRenderedPhoto(shot, cache, eventRenderKey(shot), shot.adjustments, fit, parent);
    return new KioskPhoto(shot, fit, decodeWidth, parent);
}

ShotProgress eventShotProgress(EventController &event)
{
    AppController &app = event.app();
    // The lambdas keep references to the controller and its app, so the result must not be used
    // after either is gone. The fields have to be named in the order ShotProgress declares them.
    return {
        .stateOf = [&app](const QString &path) { return app.drive().stateOf(path); },
        .editedStateOf = [&app](const QString &path,
                                const QString &key) { return app.drive().editedStateOf(path, key); },
        .progress = [&app] { return app.drive().progress(); },
        .editedKey = [&app](const Photo &photo) { return app.editedKey(photo); },
        .styling = [&event](const Photo &photo) { return event.styling(photo); },
    };
}

EventChip::EventChip(const QString &key, QWidget *parent) : QWidget(parent)
{
    setObjectName(key);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 12, 6);
    row->setSpacing(6);
    icon_label_ = new QLabel(this);
    icon_label_->setFixedSize(kChipIcon, kChipIcon);
    text_ = new QLabel(this);
    text_->setObjectName(key + QStringLiteral("-text"));
    text_->setTextFormat(Qt::PlainText);
    QFont font = text_->font();
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    text_->setFont(font);
    row->addWidget(icon_label_);
    row->addWidget(text_);
}

void EventChip::set(char32_t icon, const QString &text, const QColor &colour)
{
    // Drawing the glyph is skipped when only the text changes. The comparison needs the old
    // values, so they are stored after it.
    if (icon != icon_ || colour != colour_)
        icon_label_->setPixmap(ui::Glyph::pixmap(icon, kChipIcon, colour));
    icon_ = icon;
    colour_ = colour;
    text_->setText(text);
    QPalette palette = text_->palette();
    palette.setColor(QPalette::WindowText, colour);
    text_->setPalette(palette);
    update();
}

QString EventChip::text() const
{
    return text_->text();
}

void EventChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border = colour_;
    border.setAlphaF(kChipBorderOpacity);
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel inwards, so that the line of 1 pixel lies wholly inside the chip.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kChipRadius, kChipRadius);
}

EventTap::EventTap(const QString &key, QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(key);
    setCursor(Qt::PointingHandCursor);
    // A button would take no height in a layout; a tap over a picture takes what it is given.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    border_ = new TapBorder(this);
}

// Takes ownership: the old picture is deleted at once and the new one becomes a child. The picture
// key is left alone, so a caller that compares keys has to set it as well.
void EventTap::setPicture(QWidget *picture)
{
    if (picture == picture_)
        return;
    delete picture_;
    picture_ = picture;
    if (picture_) {
        picture_->setParent(this);
        picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
        picture_->lower();
        picture_->setGeometry(rect());
        // setParent() hides a widget, even under the same parent, so it has to be shown again.
        picture_->show();
    }
    border_->raise();
}

void EventTap::setBorder(int width, const QColor &colour)
{
    auto *border = static_cast<TapBorder *>(border_);
    // Callers set the border on each refresh; equal values cause no repaint.
    if (width == border->width_ && colour == border->colour_)
        return;
    border->width_ = width;
    border->colour_ = colour;
    border->update();
}

int EventTap::borderWidth() const
{
    return static_cast<const TapBorder *>(border_)->width_;
}

void EventTap::resizeEvent(QResizeEvent *)
{
    if (picture_)
        picture_->setGeometry(rect());
    border_->setGeometry(rect());
    border_->raise();
}

// QAbstractButton leaves painting to its subclasses, so this has to exist; it is empty because the
// picture and the border paint themselves.
void EventTap::paintEvent(QPaintEvent *) {}

} // namespace lumivare
