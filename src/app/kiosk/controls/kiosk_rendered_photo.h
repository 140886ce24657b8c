#pragma once

#include "engine/model/adjustments.h"
#include "kiosk/controls/kiosk_images.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace lumivare {

class KioskPhoto;
class ThumbnailCache;
struct Photo;

// A shot rendered with its edit through the thumbnail cache. Until the first rendering arrives
// the camera file shows (decoded at 600 wide); after that the last rendering, which stays until
// the next one has arrived and been decoded, so the tile never flashes empty. An answer is taken
// only while the tile lives and its render key is still the one asked for; a failed rendering
// is ignored. It asks when first shown and again only for a new key or a new path.
class KioskRenderedPhoto : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCameraFileWidth = 600;

    KioskRenderedPhoto(const Photo &photo, ThumbnailCache &cache, QString renderKey, Adjustments adjustments,
                       KioskFit fit, QWidget *parent = nullptr);

    // Replaces the inputs in place.
    void setInputs(const Photo &photo, QString renderKey, Adjustments adjustments, KioskFit fit);

    const QString &renderKey() const { return renderKey_; }
    // The JPEG bytes of the rendering shown; empty until the first one.
    const QByteArray &rendering() const { return rendering_; }
    // The key of the rendering shown; empty until the first one.
    const QString &shownKey() const { return shownKey_; }
    KioskPhoto *cameraFile() const { return cameraFile_; }

signals:
    // A rendering was taken and is shown.
    void rendered();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();
    void take(const QString &key, QByteArray bytes, QImage image);

    QPointer<ThumbnailCache> cache_;
    QString path_;
    QString renderKey_;
    Adjustments adjustments_;
    KioskFit fit_;
    KioskPhoto *cameraFile_;
    QByteArray rendering_;
    QString shownKey_;
    QImage image_;
    bool shownOnce_ = false;
};

} // namespace lumivare
