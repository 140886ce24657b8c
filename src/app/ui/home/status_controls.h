#pragma once
// The two builders of the status bar's elements: a tool button (a 16-point icon or a leading
// picture, a 6-point gap and a 12-point label, in the accent colour while active) and a menu button
// that only opens its menu of checkable 48-point entries and stands out as active whenever its
// value is not the first of the list.

#include <QString>
#include <QToolButton>

#include <functional>
#include <optional>
#include <vector>

class QMenu;

namespace lumivare::ui {

class StatusToolButton : public QToolButton {
public:
    static constexpr int kIcon = 16;
    static constexpr int kMinHeight = 30;

    // glyph: none when the button shows a leading picture (setLeading) in place of the icon.
    StatusToolButton(std::optional<char32_t> glyph, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    void setActive(bool active);
    bool active() const { return active_; }
    void setGlyph(char32_t glyph);
    // The picture shown in place of the icon; it is drawn in the button's colour.
    void setLeading(std::function<QPixmap(const QColor &colour, qreal devicePixelRatio)> leading);

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    std::optional<char32_t> glyph_;
    std::function<QPixmap(const QColor &, qreal)> leading_;
    bool active_ = false;
    bool restyling_ = false;
};

// One entry of a menu: its value's index in the list and its label.
struct StatusMenuEntry {
    int index = 0;
    QString label{};
};

// A tool button with an instant-popup menu of the entries; choosing one calls onSelect with its
// index. refreshMenu marks the current entry and shows the button active unless it is the first.
StatusToolButton *statusMenu(std::optional<char32_t> glyph, const QString &objectName,
                             std::function<void(int index)> onSelect, QWidget *parent);
void refreshMenu(StatusToolButton &button, const QString &label, const std::vector<QString> &entries, int current);

} // namespace lumivare::ui
