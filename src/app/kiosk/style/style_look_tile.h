#pragma once

#include "engine/model/adjustments.h"

#include <QAbstractButton>
#include <QString>

namespace lumivare {

class KioskRenderedPhoto;
class ThumbnailCache;
struct Photo;

// One look of the grid: a square thumbnail (a plain square without a photo, else the photo
// rendered with the look through the small cache) with an accent border when chosen, and the
// look's name below it, bold when chosen, on one line cut with an ellipsis.
class StyleLookTile : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr double kAspect = 0.74; // width over height

    StyleLookTile(QString id, QString name, ThumbnailCache &small, QWidget *parent = nullptr);

    const QString &lookId() const { return id_; }
    // Without a photo the thumbnail is a plain square.
    void setPhoto(const Photo *photo, const Adjustments &withLook);
    void setChosen(bool chosen);
    void setName(const QString &name);
    bool chosen() const { return chosen_; }
    const QString &name() const { return name_; }
    KioskRenderedPhoto *thumbnail() const { return thumbnail_; }
    // The render key of the photo's tile of that look.
    static QString renderKey(const QString &path, const QString &id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF square() const;
    QFont nameFont() const;

    QString id_;
    QString name_;
    ThumbnailCache &small_;
    KioskRenderedPhoto *thumbnail_ = nullptr;
    bool chosen_ = false;
};

} // namespace lumivare
