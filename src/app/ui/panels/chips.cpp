/*
 * Two push buttons styled as chips through the "variant" property, and a helper that puts chips
 * into a wrapping area. Both chips pass their label through the same escaping and run their
 * callback on a click. The choice chip holds a checked state that its panel sets, while the action
 * chip draws its icon from the theme and redraws it when style or palette changes.
 */
#include "ui/panels/chips.h"

#include "ui/theme/studio_theme.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/glyph.h"

#include <QEvent>

namespace lumivare::ui {

namespace {

// A button reads "&" as the mark of its shortcut key; a chip shows its label as it is ("B&W").
QString literal(QString label)
{
    // "B&W" is stored as "B&&W" and drawn as "B&W", so text() gives the doubled form.
    return label.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

ChoiceChip::ChoiceChip(const QString &label, bool selected, std::function<void()> onChoose, QWidget *parent)
    : QPushButton(literal(label), parent)
{
    setProperty("variant", QStringLiteral("chip"));
    setCheckable(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    // Qt has already toggled the chip when clicked arrives, so a tap on the checked one has just
    // unchecked it. A panel calling setChecked() emits no clicked and so never runs onChoose.
    connect(this, &QPushButton::clicked, this, [this, onChoose = std::move(onChoose)] {
        // The chosen chip stays checked: a choice is never taken back by tapping it again.
        setChecked(true);
        if (onChoose)
            onChoose();
    });
}

ActionChip::ActionChip(const QString &label, std::function<void()> onTap, char32_t codePoint, QWidget *parent)
    : QPushButton(literal(label), parent), codePoint_(codePoint)
{
    setProperty("variant", QStringLiteral("chip"));
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    restyle();
}

void ActionChip::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    // The flag stops a change event raised while the icon is being set from entering here again.
    // Without a code point or a theme the chip keeps its label alone.
    if (restyling_ || !codePoint_ || !theme)
        return;
    restyling_ = true;
    setIconSize(QSize(18, 18));
    setIcon(Glyph::icon(codePoint_, 18, theme->colors.text, theme->colors.line));
    restyling_ = false;
}

void ActionChip::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        restyle();
}

QWidget *chipFlow(const QList<QPushButton *> &chips, QWidget *parent)
{
    auto *area = new QWidget(parent);
    area->setObjectName(QStringLiteral("chip-flow"));
    auto *flow = new FlowLayout(area);
    flow->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *chip : chips)
        flow->addWidget(chip);
    return area;
}

} // namespace lumivare::ui
