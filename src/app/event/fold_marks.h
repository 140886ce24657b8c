#pragma once

#include <QString>

namespace lumivare {

// The text in lower case with every precomposed Vietnamese vowel reduced to its base letter and
// "đ" to "d"; other characters stay. Guests type names without marks, so search compares folded.
QString foldMarks(const QString &text);

} // namespace lumivare
