#pragma once

#include <QLayout>
#include <QList>

namespace lumivare::ui {

// Lays its items out left to right and wraps onto as many lines as the width needs; each line
// is as tall as its tallest item. Its height follows its width, so a scrolling column grows with
// the lines.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget *parent = nullptr, int horizontalGap = 8, int verticalGap = 8);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in the rectangle (only measures when place is false); returns the height used.
    int arrange(const QRect &rect, bool place) const;

    QList<QLayoutItem *> items_;
    int horizontalGap_;
    int verticalGap_;
};

} // namespace lumivare::ui
