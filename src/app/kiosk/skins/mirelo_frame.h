#pragma once

#include <QWidget>

class QAbstractButton;

namespace lumivare {

class KioskController;
namespace ui {
struct StudioColors;
}

// The Mirelo language switch: "VI" and "EN" in a fully rounded box with a 1.5 accent border and
// a hard accent shadow (2, 2). The side of the language in force is filled with the accent and
// takes no taps; the other one switches the kiosk's language. Keys "kiosk-lang-vi", "kiosk-lang-en".
class MireloLanguageSwitch : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kBorder = 1.5;
    static constexpr int kShadow = 2;

    explicit MireloLanguageSwitch(KioskController &kiosk, QWidget *parent = nullptr);

    // Reads the app language again.
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KioskController &kiosk_;
    QAbstractButton *vi_;
    QAbstractButton *en_;
};

// The thin frame of every Mirelo screen: a 1.5 border in the accent at 22 % with corners of 30,
// 18 in from the edge, the content inside it.
class MireloPageFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kInset = 18;
    static constexpr qreal kBorder = 1.5;
    static constexpr qreal kRadius = 30;
    static constexpr qreal kShare = 0.22;

    // padding: between the border and the content.
    MireloPageFrame(QWidget *content, QMargins padding, QWidget *parent = nullptr);

    QWidget *content() const { return content_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *content_;
};

// An icon at its size in a colour of the theme in force there: the text colour unless chosen.
class MireloGlyph : public QWidget {
    Q_OBJECT
public:
    using ColourOf = QColor (*)(const ui::StudioColors &colours);

    MireloGlyph(char32_t glyph, int size, ColourOf colour = nullptr, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t glyph_;
    ColourOf colour_;
};

// "POWERED BY LUMIVARE" in the Mirelo capitals at 11, the product's name in 600.
QWidget *mireloPoweredBy(QWidget *parent);

} // namespace lumivare
