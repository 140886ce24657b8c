#pragma once

#include "ui/theme/text_styles.h"

#include <QLabel>
#include <QString>

#include <functional>

class QWidget;

namespace lumivare {

// A text in a kiosk skin's style, laid out with the style's own line height (a font's line
// spacing differs from it), wrapped to the width and aligned as asked; a label with a single
// line elides it instead. A QLabel underneath, so its text is read as a label's.
class SkinText : public QLabel {
    Q_OBJECT
public:
    // The style as the text's place in the tree gives it (the skin and theme in force there).
    using StyleAt = std::function<ui::TextStyle(const QWidget *place)>;

    SkinText(const QString &text, ui::TextStyle style, Qt::Alignment alignment = Qt::AlignHCenter,
             QWidget *parent = nullptr);
    // The style is read again from the place each time the text is polished or moved, so a text
    // made before its screen is placed still takes the look it is shown in.
    SkinText(StyleAt style, Qt::Alignment alignment = Qt::AlignHCenter, QWidget *parent = nullptr);

    void setSingleLine(bool single);
    const ui::TextStyle &textStyle() const { return style_; }
    void setTextStyle(ui::TextStyle style);
    // Reads the style from the place again (a text made with a style of its place).
    void restyle();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return !single_; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    StyleAt styleAt_;
    ui::TextStyle style_;
    Qt::Alignment alignment_;
    bool single_ = false;
};

// The product's credit, "POWERED BY " then "LUMIVARE" (key "kiosk-powered-by"): the same in
// every language, so it is never translated.
QWidget *poweredByLine(SkinText::StyleAt by, SkinText::StyleAt product, QWidget *parent);

} // namespace lumivare
