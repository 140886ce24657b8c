// Which quality findings hold a photo back from uploads.
#include "base/preferences.h"
#include "library/quality_filter.h"
#include "support/event_loop.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare;

namespace {

// Checks which quality findings stop a photo from being uploaded under different stored settings.
// Each case writes its settings to a preferences file, loads a QualityFilter from it and asks
// about one photo built here. A photo without issues was never checked, while an empty set means
// checked with nothing found; neither is held back. The last test looks at a filter before
// anything is loaded.
Photo photoWith(std::optional<QualityIssues> issues, bool uploadAnyway = false)
{
    Photo photo;
    photo.path = "/p/a.jpg";
    photo.issues = std::move(issues);
    photo.uploadAnyway = uploadAnyway;
    return photo;
}

TEST(QualityFilterTest, HoldsBackByTheStoredSettings)
{
    using I = QualityIssue;
    struct Case {
        const char *name;
        // Runs before the load, as the filter takes its settings from the preferences at that
        // point. An empty function leaves the defaults in force.
        std::function<void(Preferences &)> store;
        Photo photo;
        QualityIssues blocking;
    };
    const Case cases[] = {
        {"never checked", [](Preferences &) {}, photoWith(std::nullopt), {}},
        {"checked and clean", [](Preferences &) {}, photoWith(QualityIssues{}), {}},
        {"all checks by default",
         [](Preferences &) {},
         photoWith(QualityIssues{I::blurry, I::underexposed}),
         {I::blurry, I::underexposed}},
        {"released for upload", [](Preferences &) {}, photoWith(QualityIssues{I::blurry}, true), {}},
        {"only closed eyes, blurry",
         [](Preferences &p) { p.setTexts("quality.checks", {"eyesClosed"}); },
         photoWith(QualityIssues{I::blurry}),
         {}},
        {"only closed eyes, blinked",
         [](Preferences &p) {
             // "frowning" is no known check; it is passed over and the rest of the list still
             // applies. Blurry is found but not asked for, so only eyesClosed blocks.
             p.setTexts("quality.checks", {"eyesClosed", "frowning"});
         },
         photoWith(QualityIssues{I::blurry, I::eyesClosed}),
         {I::eyesClosed}},
        {"no checks", [](Preferences &p) { p.setTexts("quality.checks", {}); }, photoWith(QualityIssues{I::shake}), {}},
        {"turned off",
         [](Preferences &p) { p.setTruth("quality.enabled", false); },
         photoWith(QualityIssues{I::shake, I::overexposed}),
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no stored setting carries over to the next.
        QTemporaryDir dir;
        Preferences preferences(dir.filePath("prefs.json"));
        c.store(preferences);
        QualityFilter filter;
        QSignalSpy changed(&filter, &QualityFilter::changed);

        lumivare::testing::await(filter.load(preferences));

        // One signal for each load, even when the stored settings equal the defaults.
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(filter.blocking(c.photo), c.blocking);
        // A photo is held exactly when at least one finding blocks it.
        EXPECT_EQ(filter.holds(c.photo), !c.blocking.empty());
    }
}

TEST(QualityFilterTest, StartsOnWithAllFiveChecks)
{
    // Not loaded, so these are the built-in values: a photo is filtered even before the
    // preferences have been read.
    const QualityFilter filter;
    EXPECT_TRUE(filter.enabled());
    EXPECT_EQ(filter.checks().size(), 5u);
}

} // namespace
