#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace lumivare {

// What a Mirelo pill shows. The label is given translated; the pill writes it in capitals.
struct MireloPillSpec {
    QString label{};
    std::optional<QColor> dot{};
    std::optional<char32_t> icon{};
    bool filled = false;
    qreal size = 12;
    std::function<void()> tap{}; // none: the pill takes no taps
};

// The Mirelo look's fully rounded label with a 1.5 accent border: filled on the accent in light
// text, or plain on the surface in the text colour with a hard accent shadow (2, 2). It holds,
// 0.6 x size apart, the dot, the icon and the label in capitals at the size.
class MireloPill : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qreal kBorder = 1.5;
    static constexpr int kShadow = 2;

    explicit MireloPill(MireloPillSpec spec, QWidget *parent = nullptr);

    const MireloPillSpec &spec() const { return spec_; }
    // Refreshes the pill in place; its size changes only with its contents.
    void setSpec(MireloPillSpec spec);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString shownLabel() const;

    MireloPillSpec spec_;
};

} // namespace lumivare
