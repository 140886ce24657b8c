/*
 * Draws the status bar's buttons from a label, an active flag and either a glyph or a supplied
 * picture, and fills the menus that hang from them. The button's setters store a value and, where
 * it affects the look, call restyle, which makes the icon and the style sheet anew from the theme.
 * statusMenu builds a button with an empty menu, so refreshMenu has to run before there is
 * anything to choose. A choice travels back as the index stored on the menu's action.
 */
#include "ui/home/status_controls.h"

#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

namespace lumivare::ui {

namespace {

constexpr int kEntryHeight = 48;
const char *const kIndexProperty = "statusMenuIndex";

} // namespace

// If no theme can be found yet, restyle does nothing here and the icon and colours come with a
// later style or parent change.
StatusToolButton::StatusToolButton(std::optional<char32_t> glyph, QWidget *parent) : QToolButton(parent), glyph_(glyph)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(kIcon, kIcon));
    setMinimumHeight(kMinHeight);
    restyle();
}

void StatusToolButton::setLabel(const QString &label)
{
    if (text() != label)
        setText(label);
}

void StatusToolButton::setActive(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    restyle();
}

void StatusToolButton::setGlyph(char32_t glyph)
{
    // An empty glyph_ differs from any glyph, so the first call on a button made without one takes
    // effect.
    if (glyph_ == glyph)
        return;
    glyph_ = glyph;
    restyle();
}

// Functions cannot be compared, so each call redraws, even with an equal function. An empty
// function brings the glyph back, if there is one.
void StatusToolButton::setLeading(std::function<QPixmap(const QColor &, qreal)> leading)
{
    leading_ = std::move(leading);
    restyle();
}

void StatusToolButton::restyle()
{
    // The setStyleSheet call below sends a StyleChange that leads back here through changeEvent;
    // the flag ends that loop.
    if (restyling_ || !StudioTheme::find(this))
        return;
    restyling_ = true;
    const StudioColors &colors = StudioTheme::colors(this);
    const QColor colour = active_ ? colors.accent : colors.text;
    // The leading picture goes before the glyph when both are set.
    if (leading_) {
        const QPixmap picture = leading_(colour, devicePixelRatioF());
        // The icon size is in logical pixels, so a picture of 56 by 28 device pixels at a ratio of
        // 2 is shown at 28 by 14. The picture may be wider than kIcon, which is why the size is
        // set on each path.
        setIconSize(picture.deviceIndependentSize().toSize());
        setIcon(QIcon(picture));
    } else if (glyph_) {
        setIconSize(QSize(kIcon, kIcon));
        setIcon(Glyph::icon(*glyph_, kIcon, colour, colors.textMuted));
    }
    // The studio's accent is its text colour, so an active button also sits on the soft accent.
    const QString sheet =
        QStringLiteral("QToolButton { color: %1; background: %4; font-size: 12px; border: none;"
                       " border-radius: 6px; padding: 0px 8px; min-height: %2px; }"
                       "QToolButton:hover { background: %3; }"
                       "QToolButton::menu-indicator { image: none; width: 0px; }")
            .arg(colour.name())
            .arg(kMinHeight)
            .arg(colors.panel.name(), active_ ? colors.accentSoft.name() : QStringLiteral("transparent"));
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
    restyling_ = false;
}

void StatusToolButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ParentChange)
        restyle();
}

StatusToolButton *statusMenu(std::optional<char32_t> glyph, const QString &objectName,
                             std::function<void(int index)> onSelect, QWidget *parent)
{
    auto *button = new StatusToolButton(glyph, parent);
    button->setObjectName(objectName);
    button->setPopupMode(QToolButton::InstantPopup);
    // setMenu does not take ownership, so the button is made the menu's parent and deletes it
    // along with itself.
    auto *menu = new QMenu(button);
    menu->setObjectName(objectName + QStringLiteral("-entries"));
    menu->setStyleSheet(
        QStringLiteral("QMenu::item { min-height: %1px; padding: 0px 24px 0px 32px; }").arg(kEntryHeight - 8));
    QObject::connect(menu, &QMenu::triggered, button, [onSelect = std::move(onSelect)](QAction *action) {
        onSelect(action->property(kIndexProperty).toInt());
    });
    button->setMenu(menu);
    return button;
}

// Call it again whenever the value, the list or the language changes. Actions are reused and never
// removed: a list that goes from 3 entries to 2 hides the third action, and a later list of 3
// shows it again.
void refreshMenu(StatusToolButton &button, const QString &label, const std::vector<QString> &entries, int current)
{
    button.setLabel(label);
    button.setToolTip(label);
    button.setActive(current != 0);
    QMenu *menu = button.menu();
    QList<QAction *> actions = menu->actions();
    // Starts at the number of actions already there, so the index stored on an action equals its
    // place in the menu for good.
    for (qsizetype i = actions.size(); i < qsizetype(entries.size()); ++i) {
        QAction *action = menu->addAction(QString());
        action->setCheckable(true);
        action->setProperty(kIndexProperty, int(i));
        action->setObjectName(QStringLiteral("%1-%2").arg(button.objectName()).arg(i));
        actions << action;
    }
    for (qsizetype i = 0; i < actions.size(); ++i) {
        actions[i]->setVisible(i < qsizetype(entries.size()));
        if (i >= qsizetype(entries.size()))
            continue;
        if (actions[i]->text() != entries[size_t(i)])
            actions[i]->setText(entries[size_t(i)]);
        // Qt toggles a checkable action when it is chosen, so picking the current entry again
        // would untick it; this puts the tick back on the current one alone. setChecked does not
        // emit triggered, so onSelect is not called from here.
        actions[i]->setChecked(i == current);
    }
}

} // namespace lumivare::ui
