#pragma once

#include <QImage>
#include <QWidget>

namespace lumivare::ui {

// Paints an image fitted whole and centred in the widget; nothing while it has none.
class FittedImage : public QWidget {
public:
    explicit FittedImage(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return image_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage image_;
};

} // namespace lumivare::ui
