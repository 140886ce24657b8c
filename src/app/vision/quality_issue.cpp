/*
 * Answers the texts and names of the quality faults from one constant table, so that each function
 * is a lookup in the same rows.
 */
#include "vision/quality_issue.h"

#include "base/enum_names.h"

namespace lumivare {

namespace {

// Each row holds the member, its name, its label and its description. The name is the stored form
// that qualityIssueFromName() reads back, so changing it would affect saved data, while the label
// and description are for display.
constexpr EnumName<QualityIssue> kNameRows[] = {
    {QualityIssue::blurry, "blurry", "Blurry", "Out of focus or soft"},
    {QualityIssue::shake, "shake", "Shaky", "Camera shake or the subject moved"},
    {QualityIssue::eyesClosed, "eyesClosed", "Eyes closed", "Someone blinked"},
    {QualityIssue::overexposed, "overexposed", "Too bright", "Blown-out highlights on the subject"},
    {QualityIssue::underexposed, "underexposed", "Too dark", "The subject is underexposed"},
};
constexpr auto kNames = enumNames("QualityIssue", kNameRows);

} // namespace

QString qualityIssueLabel(QualityIssue issue)
{
    return kNames.label(issue);
}
QString qualityIssueDescription(QualityIssue issue)
{
    return kNames.description(issue);
}
QString qualityIssueName(QualityIssue issue)
{
    return kNames.name(issue);
}
QString qualityIssueText(QualityIssue issue)
{
    return kNames.text(issue);
}
std::optional<QualityIssue> qualityIssueFromName(const QString &name)
{
    return kNames.fromName(name);
}

} // namespace lumivare
