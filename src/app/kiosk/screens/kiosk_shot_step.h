#pragma once

#include <QAbstractButton>

namespace lumivare {

// The outlined square that steps the photo panel to the previous or next shot: the glyph at 0.53
// of its size in the text colour; its border goes to the line colour while it has nothing to
// step to. The glyph is mirrored in right-to-left text.
class ShotStepButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr char32_t kPreviousGlyph = 0xE5CB;
    static constexpr char32_t kNextGlyph = 0xE5CC;

    ShotStepButton(char32_t glyph, int size, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t glyph_;
};

} // namespace lumivare
