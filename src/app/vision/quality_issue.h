#pragma once
// The faults that the shot quality check looks for, and its report.

#include <QString>

#include <array>
#include <optional>
#include <set>

namespace lumivare {

enum class QualityIssue { blurry, shake, eyesClosed, overexposed, underexposed };

inline constexpr std::array<QualityIssue, 5> kAllQualityIssues = {
    QualityIssue::blurry,      QualityIssue::shake,        QualityIssue::eyesClosed,
    QualityIssue::overexposed, QualityIssue::underexposed,
};

// The English user texts (shown through tr): "Blurry", "Out of focus or soft", ...
QString qualityIssueLabel(QualityIssue issue);
QString qualityIssueDescription(QualityIssue issue);
// The member name ("eyesClosed"), which the library stores, and the text form
// ("QualityIssue.eyesClosed").
QString qualityIssueName(QualityIssue issue);
QString qualityIssueText(QualityIssue issue);
std::optional<QualityIssue> qualityIssueFromName(const QString &name);

struct QualityReport {
    std::set<QualityIssue> issues; // empty when the shot is fine
    bool operator==(const QualityReport &) const = default;
};

} // namespace lumivare
