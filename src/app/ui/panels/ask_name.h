#pragma once

#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace lumivare::ui {

// The text of the name field as a name: trimmed of surrounding blanks; none when nothing is left.
std::optional<QString> nameFromText(const QString &text);

// Opens the modal name dialog ("ask-name") over the parent: the title (translated by the
// caller), one field "Name" ("ask-name-field") focused and filled with the initial text, and
// "Cancel" ("ask-name-cancel") and "Save" ("ask-name-save"). Save or Enter in the field answers
// the trimmed text, Cancel or closing answers none; an empty name is none. The answer comes once
// the dialog is closed (the caller never waits); a dialog that goes with its parent answers
// nothing. Returns the open dialog.
QDialog *askName(QWidget *parent, const QString &title, const QString &initial,
                 std::function<void(std::optional<QString>)> answer);

} // namespace lumivare::ui
