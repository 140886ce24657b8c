#pragma once

#include <QLabel>
#include <QString>

namespace lumivare::ui {

// A label that wraps its text over as many lines as its width needs, under the given
// objectName (none when empty).
QLabel *wrappedLabel(QWidget *parent, const QString &name, Qt::TextFormat format = Qt::AutoText);

} // namespace lumivare::ui
