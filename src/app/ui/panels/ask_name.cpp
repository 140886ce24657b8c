/*
 * Builds a small modal dialog that asks for one name and hands the result to a callback instead of
 * returning it. Save, Cancel, Enter and closing all end in QDialog::finished, and the one handler
 * there turns the result code and the field's text into the answer. The dialog schedules its own
 * deletion in that handler, so the returned pointer is good only until the answer has come.
 */
#include "ui/panels/ask_name.h"

#include "l10n/tr.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace lumivare::ui {

std::optional<QString> nameFromText(const QString &text)
{
    // A text of blanks only, such as "   ", trims to nothing and so counts as no name.
    const QString name = text.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

QDialog *askName(QWidget *parent, const QString &title, const QString &initial,
                 std::function<void(std::optional<QString>)> answer)
{
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("ask-name"));
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    dialog->setMinimumWidth(360);

    auto *column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto *heading = new QLabel(title, dialog);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    headingFont.setWeight(QFont::DemiBold);
    heading->setFont(headingFont);
    column->addWidget(heading);
    auto *fieldLabel = new QLabel(l10n::tr(QStringLiteral("Name")), dialog);
    column->addWidget(fieldLabel);
    auto *field = new QLineEdit(initial, dialog);
    field->setObjectName(QStringLiteral("ask-name-field"));
    fieldLabel->setBuddy(field);
    column->addWidget(field);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(l10n::tr(QStringLiteral("Cancel")), dialog);
    cancel->setObjectName(QStringLiteral("ask-name-cancel"));
    cancel->setProperty("variant", QStringLiteral("text"));
    // Inside a dialog Qt makes push buttons auto-default, so Enter would also click one of them.
    // With that off, Enter in the field acts through returnPressed alone.
    cancel->setAutoDefault(false);
    auto *save = new QPushButton(l10n::tr(QStringLiteral("Save")), dialog);
    save->setObjectName(QStringLiteral("ask-name-save"));
    save->setProperty("variant", QStringLiteral("filled"));
    save->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    column->addLayout(buttons);

    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(save, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(field, &QLineEdit::returnPressed, dialog, &QDialog::accept);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, field, answer = std::move(answer)](int result) {
        // Answered once: a second finish (closing after Save) is ignored.
        if (dialog->property("answered").toBool())
            return;
        dialog->setProperty("answered", true);
        const std::optional<QString> name = result == QDialog::Accepted ? nameFromText(field->text()) : std::nullopt;
        // The deletion waits for the event loop, so this handler and its captures outlive the
        // callback below. The name was read from the field before.
        dialog->deleteLater();
        if (answer)
            answer(name);
    });
    dialog->open();
    field->setFocus();
    // The first key typed replaces the whole initial text.
    field->selectAll();
    return dialog;
}

} // namespace lumivare::ui
