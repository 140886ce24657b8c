#pragma once
// A photo file shown cropped to fill its widget ("cover") with rounded corners. The file is read
// off the UI thread at a reduced width; the picture on screen stays until the new one is decoded,
// and a decode that finishes after the widget is gone is dropped.

#include <QImage>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

namespace lumivare::ui {

// Reads the image at `width` pixels wide (never wider than the file), its height by the aspect,
// turned as its EXIF orientation says; a null image when it cannot be read. Any thread.
QImage readScaledImage(const QString &path, int width);

class CoverPicture : public QWidget {
    Q_OBJECT
public:
    CoverPicture(int decodeWidth, qreal radius, QWidget *parent = nullptr);

    // A new path or revision starts a decode; the same pair again does nothing.
    void setSource(const QString &path, qint64 revision);
    // The picture on screen now; null before the first decode.
    const QImage &image() const { return image_; }
    // A decode is running.
    bool decoding() const { return pending_ > 0; }

signals:
    // The decode of the current source has finished (the image may be null).
    void decoded();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> decode();

    int decodeWidth_;
    qreal radius_;
    QString path_;
    qint64 revision_ = -1;
    int pending_ = 0;
    QImage image_;
};

} // namespace lumivare::ui
