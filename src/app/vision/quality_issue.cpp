#include "vision/quality_issue.h"

namespace lumivare {

QString qualityIssueLabel(QualityIssue issue)
{
    switch (issue) {
    case QualityIssue::blurry: return QStringLiteral("Blurry");
    case QualityIssue::shake: return QStringLiteral("Shaky");
    case QualityIssue::eyesClosed: return QStringLiteral("Eyes closed");
    case QualityIssue::overexposed: return QStringLiteral("Too bright");
    case QualityIssue::underexposed: return QStringLiteral("Too dark");
    }
    return {};
}

QString qualityIssueDescription(QualityIssue issue)
{
    switch (issue) {
    case QualityIssue::blurry: return QStringLiteral("Out of focus or soft");
    case QualityIssue::shake: return QStringLiteral("Camera shake or the subject moved");
    case QualityIssue::eyesClosed: return QStringLiteral("Someone blinked");
    case QualityIssue::overexposed: return QStringLiteral("Blown-out highlights on the subject");
    case QualityIssue::underexposed: return QStringLiteral("The subject is underexposed");
    }
    return {};
}

QString qualityIssueName(QualityIssue issue)
{
    switch (issue) {
    case QualityIssue::blurry: return QStringLiteral("blurry");
    case QualityIssue::shake: return QStringLiteral("shake");
    case QualityIssue::eyesClosed: return QStringLiteral("eyesClosed");
    case QualityIssue::overexposed: return QStringLiteral("overexposed");
    case QualityIssue::underexposed: return QStringLiteral("underexposed");
    }
    return {};
}

QString qualityIssueText(QualityIssue issue)
{
    return QStringLiteral("QualityIssue.") + qualityIssueName(issue);
}

std::optional<QualityIssue> qualityIssueFromName(const QString &name)
{
    for (QualityIssue issue : kAllQualityIssues) {
        if (qualityIssueName(issue) == name)
            return issue;
    }
    return std::nullopt;
}

} // namespace lumivare
