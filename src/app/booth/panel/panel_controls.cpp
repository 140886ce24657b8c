/*
 * Builds the panel's buttons and labels with an object name and a theme look, leaving the wording
 * to the caller.
 */
#include "booth/panel/panel_controls.h"

#include "booth/panel/panel_text.h"

#include <QLabel>
#include <QPushButton>

namespace lumivare::ui {

QPushButton *panelButton(const QString &key, const QString &variant, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(key);
    // An empty variant leaves the property unset, which stands for the outlined look.
    if (!variant.isEmpty())
        button->setProperty("variant", variant);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    return button;
}

QLabel *panelLabel(const QString &key, int role, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(key);
    label->setWordWrap(true);
    setPanelText(*label, PanelText(role));
    return label;
}

QString buttonText(QString text)
{
    // "Q&A" becomes "Q&&A", which Qt draws as "Q&A".
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void showOptional(QLabel &label, const QString &text)
{
    if (label.text() != text)
        label.setText(text);
    label.setVisible(!text.isEmpty());
}

} // namespace lumivare::ui
