#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

namespace lumivare::ui {

// A row of mutually exclusive choices on a rounded track: one segment per label, the current
// one filled with its text (and glyph, where given) in the accent colour. A click on a segment
// makes it current and calls onSelect with its index. Segment n is the child "{objectName}-{n}" (named when the labels
// are set, so set the objectName first).
class Segmented : public QWidget {
public:
    static constexpr int kHeight = 38;
    static constexpr int kInset = 3;
    static constexpr int kPadding = 16;
    static constexpr qreal kTextSize = 13;
    static constexpr int kGlyphSize = 18;
    static constexpr int kGlyphGap = 6;

    explicit Segmented(std::function<void(int index)> onSelect = {}, QWidget *parent = nullptr);

    // Labels already translated; the same count again only renames the segments in place.
    void setLabels(const QStringList &labels);
    QStringList labels() const;
    // A glyph before each label, by segment index; 0 (or none given) for a label alone.
    void setGlyphs(const QList<char32_t> &glyphs);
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
    QList<char32_t> glyphs_;
    int current_ = -1;
};

} // namespace lumivare::ui
