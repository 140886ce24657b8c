// The helper that lists a screen's texts left in English.
#include "l10n/tr.h"
#include "support/untranslated_texts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// An entry has the form "object name:kind: text", so setObjectName() in the builder decides how
// each widget is named in the result.
TEST(UntranslatedTextsTest, ListsOnlyVisibleTextsThatStayTheSameAndAreNotAllowed)
{
    // The screen comes from a callable because l10n::tr() is read while building: each call gives
    // texts in the language set at that moment.
    auto build = [] {
        auto screen = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(screen.get());
        auto add = [&](QWidget *widget, const char *name) {
            widget->setObjectName(name);
            column->addWidget(widget);
        };
        add(new QPushButton(l10n::tr("Close")), "translated");
        add(new QLabel(QStringLiteral("Left in English")), "forgotten");
        // This text is not on the allowed list passed below, yet it is expected to drop out as
        // well.
        add(new QLabel(QStringLiteral("12:30")), "number");
        add(new QLabel(QStringLiteral("Ctrl+E")), "key");
        auto *hidden = new QLabel(QStringLiteral("Hidden in English"));
        add(hidden, "hidden");
        hidden->hide();
        // The label's own text is translated, so the tooltip alone should be listed for it.
        auto *tip = new QLabel(l10n::tr("Close"));
        tip->setToolTip(QStringLiteral("A tip in English"));
        add(tip, "tipped");
        return screen;
    };
    EXPECT_EQ(untranslatedTexts(build, {QStringLiteral("Ctrl+E")}),
              (QStringList{"forgotten:text: Left in English", "tipped:tooltip: A tip in English"}));
    // The call must leave the language at English, or later tests would inherit another one.
    EXPECT_EQ(l10n::Language::instance().language(), l10n::AppLanguage::en);
}

TEST(UntranslatedTextsTest, ScreensThatDifferBetweenTheBuildsAreReported)
{
    auto build = [] {
        auto screen = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(screen.get());
        column->addWidget(new QLabel(l10n::tr("Close")));
        // The Vietnamese build has two labels and the English one has one, so the texts cannot be
        // paired.
        if (l10n::Language::instance().language() == l10n::AppLanguage::vi)
            column->addWidget(new QLabel(QStringLiteral("Extra")));
        return screen;
    };
    const QStringList left = untranslatedTexts(build);
    // An assertion that ends the test here keeps first() from running on an empty list.
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left.first().startsWith("widget lists differ")) << left.first().toStdString();
}

} // namespace
