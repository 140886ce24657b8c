#pragma once

#include "library/photo.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace lumivare {

class EventController;
class EventTap;
class ThumbnailCache;

// The latest shots of the bottom bar, oldest on the left, as many as fit; a tap views the shot.
// The viewed shot, else the newest, is framed. Without shots it says what guests can do.
class EventShotRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTileWidth = 120;
    static constexpr int kTileHeight = 80;
    static constexpr int kApart = 14;
    static constexpr int kFrame = 2;

    EventShotRow(EventController &event, ThumbnailCache &small, QWidget *parent = nullptr);

    // The number of tiles that fit in a width: floor((width + 14) / 134), 1 to 99.
    static int tilesFor(int width);

    void refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    EventController &event_;
    ThumbnailCache &small_;
    QLabel *empty_;
    QList<EventTap *> tiles_;
    QList<QPointer<QWidget>> badges_;
};

} // namespace lumivare
