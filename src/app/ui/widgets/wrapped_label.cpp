/*
 * Builds a word-wrapping QLabel; a given parent owns it, otherwise the caller must delete it.
 */
#include "ui/widgets/wrapped_label.h"

namespace lumivare::ui {

QLabel *wrappedLabel(QWidget *parent, const QString &name, Qt::TextFormat format)
{
    auto *label = new QLabel(parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(format);
    return label;
}

} // namespace lumivare::ui
