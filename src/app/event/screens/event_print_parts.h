#pragma once

#include "booth/core/strip_layout.h"
#include "library/photo.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

namespace lumivare {

class EventController;
class EventTap;
class ThumbnailCache;

// A plain grey cell of a small mock-up (MockPhotoAt).
QWidget *greyCell(int index);

// A picture of the program's resources, decoded off the UI thread and shown whole.
class AssetPicture : public QWidget {
public:
    AssetPicture(const QString &resource, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString resource_;
    QImage image_;
    bool asked_ = false;
};

// The numbers (from 1) of the slots a shot fills, joined by " · "; empty when it fills none.
QString slotBadgeText(const QList<PhotoPtr> &picks, const PhotoPtr &shot);

// The six layouts a guest may choose from while no choice carries one: a small mock-up of each
// in the setup's style above its name, the current one framed in the accent.
class EventLayoutTiles : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTileWidth = 100;
    static constexpr int kMockHeight = 92;

    explicit EventLayoutTiles(EventController &event, QWidget *parent = nullptr);

    void refresh();

private:
    EventController &event_;
    QString styleId_;
    QList<std::pair<StripLayout, QWidget *>> tiles_;
    QLabel *heading_;
    QWidget *row_;
    void rebuild();
};

// Every shot of the event, newest first, five to a row; a tap toggles its pick, and a picked
// shot is framed in the accent with the numbers of the slots it fills.
class EventPickGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 5;
    static constexpr int kApart = 10;

    EventPickGrid(EventController &event, ThumbnailCache &small, QWidget *parent = nullptr);

    void refresh();
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    EventController &event_;
    ThumbnailCache &small_;
    QList<EventTap *> tiles_;
    QList<QLabel *> badges_;
};

} // namespace lumivare
