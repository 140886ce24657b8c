#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointer>
#include <QRadialGradient>
#include <QWidget>

namespace lumivare {

// The painted ornaments of the Christmas look. Each draws in its own design box scaled to the
// widget's size and takes no taps; none holds state beyond its colours.
class XmasOrnament : public QWidget {
    Q_OBJECT
public:
    // The design box the ornament is drawn in.
    explicit XmasOrnament(QSizeF design, QWidget *parent = nullptr);

    QSize sizeHint() const override { return design_.toSize(); }
    // Draws the ornament in its design coordinates.
    virtual void paintDesign(QPainter &painter) const = 0;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF design_;
};

// The gold line tree with its lights, ornaments, snow on the branch tips and the star (200 x 300).
class GoldTree : public XmasOrnament {
    Q_OBJECT
public:
    explicit GoldTree(QWidget *parent = nullptr) : XmasOrnament({200, 300}, parent) {}
    void paintDesign(QPainter &painter) const override;
};

// The Santa hat (100 x 80; shown 62 x 49.6).
class SantaHat : public XmasOrnament {
    Q_OBJECT
public:
    explicit SantaHat(QWidget *parent = nullptr) : XmasOrnament({100, 80}, parent) {}
    void paintDesign(QPainter &painter) const override;
};

// A present in the box and ribbon colours (100 x 100).
class Present : public XmasOrnament {
    Q_OBJECT
public:
    Present(QColor box, QColor ribbon, QWidget *parent = nullptr);
    void setColours(QColor box, QColor ribbon);
    void paintDesign(QPainter &painter) const override;

private:
    QColor box_;
    QColor ribbon_;
};

// The red bow with dark-red tails (140 x 90).
class Bow : public XmasOrnament {
    Q_OBJECT
public:
    explicit Bow(QWidget *parent = nullptr) : XmasOrnament({140, 90}, parent) {}
    void paintDesign(QPainter &painter) const override;
};

// The gold rope sagging across its area, with four cream lights when asked.
class Garland : public QWidget {
    Q_OBJECT
public:
    explicit Garland(bool lights, QWidget *parent = nullptr);
    static void paint(QPainter &painter, QSizeF size, bool lights);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool lights_;
};

// The 20 beige dashes around a code ornament.
class DashedRing : public QWidget {
    Q_OBJECT
public:
    explicit DashedRing(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The old-gold wire a code ornament hangs from.
class OrnamentWire : public QWidget {
    Q_OBJECT
public:
    explicit OrnamentWire(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A ball with a gold cap and the content centred in it; the ball is shaded with xmasShade.
class Bauble : public QWidget {
    Q_OBJECT
public:
    Bauble(qreal diameter, QColor colour, QWidget *content, QWidget *parent = nullptr);

    QWidget *content() const { return content_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF ball() const;

    qreal diameter_;
    QColor colour_;
    QPointer<QWidget> content_;
};

// The wreath of leaves and berries with its bow tail (132 x 132), the content inset by 26.4.
class Wreath : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kDesign = 132;

    Wreath(qreal size, QWidget *content, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> content_;
};

namespace xmas {

// The shade of a ball or step number in the colour, over the box.
QRadialGradient shade(const QColor &colour, const QRectF &box);
// The gift-tag and ribbon clip shapes of an area.
QPainterPath tagShape(QSizeF size);
QPainterPath ribbonShape(QSizeF size);

} // namespace xmas

} // namespace lumivare
