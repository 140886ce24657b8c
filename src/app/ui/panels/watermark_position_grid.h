#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QAbstractButton;

namespace lumivare::ui {

// The nine places of a watermark as a 3 x 3 grid of cells, numbered 0 to 8 by rows from the top
// left; the current cell is filled in the accent colour. A tap on a cell calls onChoose with its
// number. Cell n is the child "{prefix}{n}".
class WatermarkPositionGrid : public QWidget {
public:
    static constexpr int kCellWidth = 30, kCellHeight = 22, kGap = 4;

    WatermarkPositionGrid(const QString &prefix, std::function<void(int cell)> onChoose, QWidget *parent = nullptr);

    // -1 (or any number outside the grid): no cell is filled.
    void setCurrent(int cell);
    int current() const { return current_; }
    QAbstractButton *cell(int number) const { return cells_.value(number); }

private:
    class Cell;

    std::function<void(int)> onChoose_;
    QList<QAbstractButton *> cells_;
    int current_ = -1;
};

} // namespace lumivare::ui
