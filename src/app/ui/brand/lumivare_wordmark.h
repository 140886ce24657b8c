#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QWidget>

#include <optional>

class QPainter;

namespace lumivare::ui {

// The product name set in type: "Lumivare" on one line at font size size (logical pixels),
// extra bold, letter spacing -0.04 x size, line height 1.0 (the line is size high). Without a
// colour it takes the widget's text colour.
class LumivareWordmark : public QWidget {
    Q_OBJECT
public:
    explicit LumivareWordmark(qreal size, std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);

    qreal fontSize() const { return size_; }

    // The line's size at that font size.
    static QSizeF measure(qreal size);
    // Paints the line with its top-left corner at topLeft.
    static void paint(QPainter &painter, QPointF topLeft, qreal size, const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal size_;
    std::optional<QColor> color_;
};

} // namespace lumivare::ui
