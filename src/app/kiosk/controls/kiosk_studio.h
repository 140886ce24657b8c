#pragma once

#include <QString>

class QWidget;

namespace lumivare {

// The studio name given to the kiosk screens; the root of the kiosk's scaled content holds it,
// and every screen below reads it from its place in the tree.
struct KioskStudio {
    QString name; // may be empty

    static constexpr const char *kProductName = "Lumivare";

    // The name held nearest to the place, trimmed; the product name when there is none or it is blank.
    static QString of(const QWidget *place);
    // Sets the name the widget and everything below it read.
    static void place(QWidget &owner, const KioskStudio &studio);

    bool operator==(const KioskStudio &other) const = default;
};

// tr of the whole text, then {studio} filled with KioskStudio::of(place).
QString brandText(const QWidget *place, const QString &text);
// The wordmark of the skin in force: brandText of its wordmark, else the studio name as it is.
QString wordmarkOf(const QWidget *place);

} // namespace lumivare
