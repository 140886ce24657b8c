#pragma once

#include <QPoint>
#include <QString>

#include <optional>

class QWidget;

namespace lumivare {

// The control a tap at a point of a widget lands on: the innermost widget under the point
// (inside a graphics view, the embedded widget under it), or the nearest of its parents that
// takes taps (buttons, drop-down lists, tab bars, any widget with the tapLabel property).
// None when nothing there takes taps.
QWidget *tappedControl(QWidget *receiver, QPoint localPos);

// The label a tap on a control reports:
// 1. the `tapLabel` property of the control or of one of its parents (24 levels at most): the
//    label is that text, and no text of the control is ever read. PIN and code pads set it
//    ("digit") so that what a customer types never reaches the usage log;
// 2. else the control's objectName ("photo" when it holds a path);
// 3. else, for a drop-down list, "dropdown": its text and tooltip are never read, as they show
//    its value (a folder path, a printer);
// 4. else its tooltip, else its own text, else the first text inside it (depth first); the text
//    of a drop-down inside it is never read.
// Blank gives "unlabeled"; runs of white space become one space.
QString tapLabelOf(QWidget *control);

} // namespace lumivare
