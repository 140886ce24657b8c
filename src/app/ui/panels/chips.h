#pragma once
// The chips of the tool panels, laid out in the program's one flow layout.

#include <QList>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>

namespace lumivare::ui {

// A chip that is one choice of several: checked when it is the current one. A tap calls
// onChoose; the panel then rebuilds with the new choice.
class ChoiceChip : public QPushButton {
public:
    // label: already translated.
    ChoiceChip(const QString &label, bool selected, std::function<void()> onChoose, QWidget *parent = nullptr);
};

// A chip that runs an action at once, with an optional glyph before its label.
class ActionChip : public QPushButton {
public:
    ActionChip(const QString &label, std::function<void()> onTap, char32_t codePoint = 0, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    char32_t codePoint_;
    bool restyling_ = false;
};

// The chips wrapped onto as many lines as the width needs.
QWidget *chipFlow(const QList<QPushButton *> &chips, QWidget *parent = nullptr);

} // namespace lumivare::ui
