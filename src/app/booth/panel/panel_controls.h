#pragma once
// Small builders for the controls every section of the booth panel uses.

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace lumivare::ui {

// A push button in one of the theme's variants ("filled", "text", "segment"; empty: outlined).
QPushButton *panelButton(const QString &key, const QString &variant, QWidget *parent);
// A word-wrapped label with the look of the role (see panel_text.h).
QLabel *panelLabel(const QString &key, int role, QWidget *parent);
// A button's text shown as it stands: "&" would otherwise mark a keyboard shortcut.
QString buttonText(QString text);
// Shows the text, or hides the label when there is none.
void showOptional(QLabel &label, const QString &text);

} // namespace lumivare::ui
