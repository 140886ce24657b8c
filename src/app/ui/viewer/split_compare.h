#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <optional>

namespace lumivare::ui {

class FittedImage;

// The before/after split: the after picture fills the area, the before picture lies over it left
// of the split line, with a handle on the line and "Before" and "After" tags in the top corners.
// A tap puts the line where it lands; a horizontal drag moves it.
class SplitCompare : public QWidget {
public:
    explicit SplitCompare(QWidget *parent = nullptr);

    void setImages(const QImage &after, const QImage &before);
    // 0 (only the after picture) .. 1 (only the before picture).
    double split() const { return split_; }
    void setSplit(double split);
    // Rewrites the tags in the current language.
    void retranslate();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class LeftClipper;
    class Tag;
    class Handle;

    void place();

    FittedImage *after_;
    LeftClipper *before_;
    QWidget *line_;
    Handle *handle_;
    Tag *beforeTag_;
    Tag *afterTag_;
    double split_ = 0.5;
    std::optional<QPointF> pressedAt_;
    std::optional<QPointF> lastDragAt_;
};

} // namespace lumivare::ui
