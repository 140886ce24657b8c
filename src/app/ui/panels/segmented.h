#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

namespace lumivare::ui {

// A row of mutually exclusive choices on a rounded track: one segment per label, the current
// one filled with its text in the accent colour. A click on a segment makes it current and calls
// onSelect with its index. Segment n is the child "{objectName}-{n}" (named when the labels are
// set, so set the objectName first).
class Segmented : public QWidget {
public:
    static constexpr int kHeight = 38;
    static constexpr int kInset = 3;
    static constexpr int kPadding = 16;
    static constexpr qreal kTextSize = 13;

    explicit Segmented(std::function<void(int index)> onSelect = {}, QWidget *parent = nullptr);

    // Labels already translated; the same count again only renames the segments in place.
    void setLabels(const QStringList &labels);
    QStringList labels() const;
    // -1: none is current.
    void setCurrent(int index);
    int current() const { return current_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Segment;

    void select(int index);

    std::function<void(int)> onSelect_;
    QList<Segment *> segments_;
    int current_ = -1;
};

} // namespace lumivare::ui
