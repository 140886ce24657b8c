#pragma once

#include "kiosk/controls/kiosk_images.h"
#include "kiosk/screens/kiosk_shot_badges.h"
#include "library/photo.h"
#include "ui/theme/studio_theme.h"

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

namespace lumivare {

class EventController;
class ThumbnailCache;

// The colours in force at a place of the screen (the event page gives the theme).
ui::StudioColors eventColours(const QWidget *place);

// The render key of a shot's edits in the thumbnail caches.
QString eventRenderKey(const Photo &shot);

// One shot: rendered with its edits through the cache when it has any, else its camera file
// decoded at `decodeWidth`.
QWidget *eventPhoto(const Photo &shot, ThumbnailCache &cache, int decodeWidth, KioskFit fit, QWidget *parent);

// What the badges of the event's shots read: its uploader and its style runs.
ShotProgress eventShotProgress(EventController &event);

// A status of the top bar: its icon and text in its colour inside a rounded border of that colour
// at 60 %.
class EventChip : public QWidget {
    Q_OBJECT
public:
    EventChip(const QString &key, QWidget *parent = nullptr);

    void set(char32_t icon, const QString &text, const QColor &colour);
    QString text() const;
    char32_t icon() const { return icon_; }
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *icon_label_;
    QLabel *text_;
    char32_t icon_ = 0;
    QColor colour_;
};

// A tap target over one picture that fills it; the picture is replaced in place.
class EventTap : public QAbstractButton {
    Q_OBJECT
public:
    EventTap(const QString &key, QWidget *parent = nullptr);

    // Takes the picture (none: empty).
    void setPicture(QWidget *picture);
    QWidget *picture() const { return picture_; }
    // The identity of what the picture shows, so that an unchanged one is kept.
    const QString &pictureKey() const { return pictureKey_; }
    void setPictureKey(const QString &key) { pictureKey_ = key; }

    // A border drawn over the picture (0: none).
    void setBorder(int width, const QColor &colour);
    int borderWidth() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> picture_;
    QString pictureKey_;
    QWidget *border_;
};

// The identity of a shot as shown: its file and edits.
QString eventShotIdentity(const Photo &shot);

} // namespace lumivare
