#pragma once
// The customer's choice in the booth's style step: a look and its strength, a tone shift and four
// beauty amounts. Ranges are held by the style step's operations, not by these values.

#include "engine/model/adjustments.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace lumivare {

// One beauty control: the Adjustments field it reads and writes, and its starting amount.
struct KioskBeauty {
    QString id;
    QString label; // English; shown through tr
    double (*read)(const Adjustments &) = nullptr;
    Adjustments (*write)(const Adjustments &, double amount) = nullptr;
    double defaultAmount = 0;

    QString shownLabel() const;

    // "skinSmooth", "skinWhiten", "eyeBrighten", "teethWhiten", in that order.
    static const QList<KioskBeauty> &all();
};

struct KioskStyleChanges {
    std::optional<QString> lookId{};
    std::optional<double> strength{};
    std::optional<double> exposure{};
    std::optional<double> contrast{};
    std::optional<QMap<QString, double>> beauty{};
};

struct KioskStyle {
    QString lookId;               // a preset's id; empty: no look
    double strength = 1;          // 0..1
    double exposure = 0;          // -1..1, added to the look's own
    double contrast = 0;          // -0.5..0.5, added to the look's own
    QMap<QString, double> beauty; // KioskBeauty id to amount 0..1

    // No look at full strength, no shift, every beauty control at its default.
    static KioskStyle initial();
    KioskStyle copyWith(const KioskStyleChanges &changes) const;
    // 0 for an id the map does not hold.
    double beautyOf(const QString &id) const { return beauty.value(id, 0.0); }

    bool operator==(const KioskStyle &) const = default;
};

} // namespace lumivare
