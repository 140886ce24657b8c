/*
 * Shows the chosen item of an exclusive menu on a push button and draws its own text and arrow. A
 * pick in the menu or a call to setCurrent stores the key in current_, and showCurrent turns that
 * key into the check mark and the label. When the list changes, setChoices keeps or rebuilds the
 * menu items and then applies the stored key again.
 */
#include "kiosk/style/drop_down_button.h"

#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QActionGroup>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>

namespace lumivare::ui {

namespace {

constexpr char32_t kExpandGlyph = 0xe5cf; // expand_more
constexpr int kGlyphSize = 20;
constexpr int kGlyphGap = 8;

} // namespace

DropDownButton::DropDownButton(QWidget *parent)
    : QPushButton(parent), menu_(new QMenu(this)), group_(new QActionGroup(this))
{
    setCursor(Qt::PointingHandCursor);
    group_->setExclusive(true);
    // This runs for a pick in the menu, not for setChecked in showCurrent, so setCurrent does not
    // emit chosen. The state is updated before the signal, so a receiver sees the new choice and
    // may call setChoices.
    connect(group_, &QActionGroup::triggered, this, [this](QAction *action) {
        const QString key = action->data().toString();
        current_ = key;
        showCurrent();
        emit chosen(key);
    });
    connect(this, &QPushButton::clicked, this, [this] {
        // The menu opens at the button's lower left corner and is at least as wide as the button.
        menu_->setMinimumWidth(width());
        menu_->popup(mapToGlobal(QPoint(0, height())));
    });
}

void DropDownButton::setChoices(const QList<Choice> &choices)
{
    if (choices == choices_)
        return;
    const QList<QAction *> actions = group_->actions();
    // Compares with the old list, so it has to run before choices_ is replaced. Keys and object
    // names must match in the same order, since the labels are then set by index; a reordered list
    // rebuilds the items.
    const bool sameKeys =
        choices.size() == choices_.size() &&
        std::equal(choices.cbegin(), choices.cend(), choices_.cbegin(),
                   [](const Choice &a, const Choice &b) { return a.key == b.key && a.objectName == b.objectName; });
    choices_ = choices;
    if (sameKeys) {
        // Only the labels differ (another language): the items stay.
        for (int i = 0; i < actions.size(); ++i)
            actions[i]->setText(choices_[i].label);
        showCurrent();
        return;
    }
    // An item may be the sender of the change being shown: it leaves the menu at once and is
    // freed once its signal is done.
    for (QAction *action : actions) {
        group_->removeAction(action);
        menu_->removeAction(action);
        action->setParent(nullptr);
        action->deleteLater();
    }
    for (const Choice &choice : choices_) {
        auto *action = new QAction(choice.label, menu_);
        action->setObjectName(choice.objectName);
        action->setData(choice.key);
        action->setCheckable(true);
        group_->addAction(action);
        menu_->addAction(action);
    }
    showCurrent();
}

QList<QAction *> DropDownButton::items() const
{
    return menu_->actions();
}

void DropDownButton::setCurrent(const QString &key)
{
    // The key is kept even when no item has it: the label is then empty, and a later setChoices
    // that brings the key shows it.
    current_ = key;
    showCurrent();
}

void DropDownButton::showCurrent()
{
    QString label;
    for (QAction *action : group_->actions()) {
        const bool current = action->data().toString() == current_;
        action->setChecked(current);
        if (current)
            label = action->text();
    }
    setText(label);
    updateGeometry();
}

QSize DropDownButton::sizeHint() const
{
    // Wide enough for the longest item, so the button keeps its size whichever is shown.
    QSize size = QPushButton::sizeHint();
    const QFontMetrics metrics(font());
    int widest = metrics.horizontalAdvance(text());
    for (const Choice &choice : choices_)
        widest = qMax(widest, metrics.horizontalAdvance(choice.label));
    const int padding = StudioTheme::of(this).controls.outlinedButton.paddingH;
    // With a widest label of 120 and a padding of 16 this is at least 120 + 32 + 8 + 20 = 180.
    size.setWidth(qMax(size.width(), widest + 2 * padding + kGlyphGap + kGlyphSize));
    return size;
}

void DropDownButton::paintEvent(QPaintEvent *)
{
    // The style sheet draws the frame; the text sits on the left and the arrow on the right.
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.features &= ~QStyleOptionButton::HasMenu;
    QPainter painter(this);
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);

    const StudioThemeData &theme = StudioTheme::of(this);
    // Tighter than the padding in sizeHint: a paddingH of 16 gives 16 / 2 + 4 = 12, so at a width
    // of 180 the text gets 180 - 12 - 40 = 128.
    const int padding = theme.controls.outlinedButton.paddingH / 2 + 4;
    const QColor ink = isEnabled() ? theme.colors.text : theme.colors.textMuted;
    const QRect glyph(width() - padding - kGlyphSize, (height() - kGlyphSize) / 2, kGlyphSize, kGlyphSize);
    const QRect textBox = rect().adjusted(padding, 0, -(padding + kGlyphSize + kGlyphGap), 0);
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
    painter.setRenderHint(QPainter::Antialiasing);
    Glyph::paint(painter, glyph, kExpandGlyph, ink);
}

} // namespace lumivare::ui
