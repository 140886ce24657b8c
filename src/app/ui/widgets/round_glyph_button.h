#pragma once

#include <QAbstractButton>

namespace lumivare::ui {

// A round button with a glyph laid over a picture: highlighted, a white disc with a black glyph;
// otherwise a translucent black disc with a white glyph. Only the disc takes clicks.
class RoundGlyphButton : public QAbstractButton {
public:
    RoundGlyphButton(char32_t codePoint, int diameter, QWidget *parent = nullptr);

    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    QSize sizeHint() const override;

protected:
    bool hitButton(const QPoint &position) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t codePoint_;
    int diameter_;
    bool highlighted_ = false;
};

} // namespace lumivare::ui
