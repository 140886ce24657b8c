#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace lumivare {

class SkinText;

// A white photo card: the photo view in a box of aspect 0.98 inside margins of 5 % (17 % at the
// bottom), an optional serif caption near the bottom, an optional corner badge, an optional
// strip of tape on top, the whole card turned by the angle about its centre. The widget keeps
// room around the card for the turn, the tape and the shadow. Qt Widgets cannot turn a child, so
// the angle turns the card, its caption and tape, while the photo view stays upright in the
// middle of its box; at the small angles in use it stays well inside the card's margins.
class Polaroid : public QWidget {
    Q_OBJECT
public:
    struct Spec {
        QString caption{};
        QWidget *badge = nullptr;
        qreal width = 300;
        qreal angle = 0; // radians
        bool tape = false;
    };

    Polaroid(QWidget *photo, Spec spec, QWidget *parent = nullptr);

    // The card's box, unturned, in this widget's coordinates.
    QRectF card() const;
    QRectF photoBox() const;
    QWidget *photo() const { return photo_; }
    QString caption() const { return spec_.caption; }
    // Changes the card's width, keeping its proportions.
    void setCardWidth(qreal width);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    qreal cardHeight() const;
    qreal room() const;

    QPointer<QWidget> photo_;
    Spec spec_;
};

} // namespace lumivare
