#pragma once

#include "ui/theme/text_styles.h"

#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <optional>

namespace lumivare {

// The four text styles of the Christmas look. Sizes are design points.
namespace Xmas {

struct Options {
    std::optional<QColor> color{};
    std::optional<qreal> height{};
    std::optional<int> weight{};
};

// "KioskScript", cream, line height 1.0.
ui::TextStyle script(qreal size, Options options = {});
// "MireloSans" 700 in dark pine, letter spacing 0.14 x size, line height 1.2; callers upper-case.
ui::TextStyle caps(qreal size, Options options = {});
// "MireloSans" 500 in dark pine, line height 1.4.
ui::TextStyle sans(qreal size, Options options = {});
// "MireloSerif" Black, dark pine, line height 1.1, letter spacing -0.02 x size. The weight value
// and the optical size go into the "wght" and "opsz" variations; Qt 6.4 cannot apply font axes,
// so the static Black face stands in and "opsz" is only recorded.
ui::TextStyle serif(qreal size, Options options = {});

} // namespace Xmas

// A text in one of those styles, laid out with the style's own line height (a font's line
// spacing differs from it), wrapped to the width and aligned as asked; a label with a single
// line elides it instead. A QLabel underneath, so its text is read as a label's.
class XmasText : public QLabel {
    Q_OBJECT
public:
    XmasText(const QString &text, ui::TextStyle style, Qt::Alignment alignment = Qt::AlignHCenter,
             QWidget *parent = nullptr);

    void setSingleLine(bool single);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return !single_; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ui::TextStyle style_;
    Qt::Alignment alignment_;
    bool single_ = false;
};

} // namespace lumivare
