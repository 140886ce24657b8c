#pragma once

#include "kiosk/controls/kiosk_images.h"

#include <QImage>
#include <QString>
#include <QWidget>

namespace lumivare {

struct Photo;

// A shot as the camera saved it: the file decoded off the UI thread at `decodeWidth` pixels wide
// and placed by the fit, mirrored on screen when the photo's edit flips it (the file never is).
// While another file loads the previous picture stays; a file that cannot be read shows a plain
// box in the line colour.
class KioskPhoto : public QWidget {
    Q_OBJECT
public:
    KioskPhoto(const Photo &photo, KioskFit fit, int decodeWidth, QWidget *parent = nullptr);

    // Takes the photo's path and flip; a new path loads its file.
    void setPhoto(const Photo &photo);
    void setFit(KioskFit fit);

    const QString &path() const { return path_; }
    bool mirrored() const { return mirrored_; }
    const QImage &image() const { return image_; }
    bool unreadable() const { return unreadable_; }
    bool loading() const { return loading_; }

signals:
    // A load ended (with a picture or unreadable).
    void loaded();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void load();
    void take(quint64 generation, QImage image);

    QString path_;
    bool mirrored_ = false;
    KioskFit fit_;
    int decodeWidth_;
    QImage image_;
    bool unreadable_ = false;
    bool loading_ = false;
    quint64 generation_ = 0;
};

} // namespace lumivare
