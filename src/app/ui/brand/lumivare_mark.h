#pragma once

#include "ui/brand/mark_painter.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace lumivare::ui {

// The logo mark as a square element of side size. Without a colour it takes the widget's text
// colour; dot is the centre dot's progress (0: none, 1: shown in full).
class LumivareMark : public QWidget {
    Q_OBJECT
public:
    explicit LumivareMark(qreal size, std::optional<QColor> color = std::nullopt, qreal dot = 0,
                          QWidget *parent = nullptr);

    qreal markSize() const { return size_; }
    qreal dot() const { return dot_; }
    void setDot(qreal dot);
    void setColor(std::optional<QColor> color);

    // The painter this element paints with now.
    LumivareMarkPainter painter() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void change(std::optional<QColor> color, qreal dot);

    qreal size_;
    std::optional<QColor> color_;
    qreal dot_;
};

} // namespace lumivare::ui
