/*
 * Draws a 3 x 3 grid of small buttons and passes the number of a clicked one to the callback. The
 * cells keep no selection of their own: each reads the grid's current number when it paints, so
 * setCurrent() only has to store the number and ask for a repaint. A click does not move the fill;
 * that waits until the owner calls setCurrent(), which does not call back.
 */
#include "ui/panels/watermark_position_grid.h"

#include "ui/theme/studio_theme.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QPainter>

namespace lumivare::ui {

class WatermarkPositionGrid::Cell : public QAbstractButton {
public:
    Cell(WatermarkPositionGrid &grid, int number) : QAbstractButton(&grid), grid_(grid), number_(number)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setFixedSize(kCellWidth, kCellHeight);
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (grid_.onChoose_)
                grid_.onChoose_(number_);
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const StudioThemeData *theme = StudioTheme::find(this);
        const bool current = grid_.current_ == number_;
        const QColor fill = theme ? (current ? theme->colors.accent : theme->colors.panel) : palette().button().color();
        const QColor edge = theme ? (current ? theme->colors.accent : theme->colors.line) : palette().mid().color();
        painter.setPen(QPen(edge, 1));
        painter.setBrush(fill);
        // The half-pixel inset centres the one-pixel edge on whole pixels: a 30 x 22 cell is
        // outlined from 0.5 to 29.5 across and from 0.5 to 21.5 down.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }

private:
    WatermarkPositionGrid &grid_;
    int number_;
};

WatermarkPositionGrid::WatermarkPositionGrid(const QString &prefix, std::function<void(int cell)> onChoose,
                                             QWidget *parent)
    : QWidget(parent), onChoose_(std::move(onChoose))
{
    setObjectName(QStringLiteral("watermark-position-grid"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kGap);
    for (int number = 0; number < 9; ++number) {
        auto *cell = new Cell(*this, number);
        cell->setObjectName(prefix + QString::number(number));
        // Row and column follow from the number: 5 goes to row 1, column 2.
        grid->addWidget(cell, number / 3, number % 3);
        cells_.append(cell);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void WatermarkPositionGrid::setCurrent(int cell)
{
    if (cell == current_)
        return;
    current_ = cell;
    for (QAbstractButton *each : std::as_const(cells_))
        each->update();
}

} // namespace lumivare::ui
