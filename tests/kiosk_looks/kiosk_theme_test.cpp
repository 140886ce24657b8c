// Which look is in force for a booth, and what a look reads from the studio account.
#include "cloud/account/booth_account.h"
#include "kiosk/looks/kiosk_theme.h"
#include "l10n/language.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace lumivare;

namespace {

// Without a look the account has no theme in use at all, while an empty string gives it one with
// an empty kiosk id; the cases below tell the two apart. The second id is "classic" throughout, so
// a result of "mirelo" can only come from the first.
BoothAccount accountUsing(std::optional<QString> kioskLook)
{
    BoothAccount account;
    account.studioName = QStringLiteral("Studio Hoa");
    if (kioskLook)
        account.themeInUse = ThemeInUse{*kioskLook, QStringLiteral("classic")};
    return account;
}

TEST(KioskTheme, TheStudiosLookBeatsTheBoothsSettingAndAnUnknownLookIsClassic)
{
    struct Case {
        const char *setting;
        std::optional<BoothAccount> account;
        const char *inForce;
    };
    // An account that names an unknown look does not fall back to the booth's setting: with
    // "christmas" set and "halloween" in the account, the result is "classic". The setting counts
    // only if the account is absent, has no theme in use or has an empty id.
    const Case cases[] = {
        {"christmas", accountUsing(QStringLiteral("mirelo")), "mirelo"},
        {"christmas", accountUsing(std::nullopt), "christmas"},
        {"christmas", std::nullopt, "christmas"},
        {"mirelo", accountUsing(QStringLiteral("classic")), "classic"},
        {"mirelo", accountUsing(QString()), "mirelo"}, // no kiosk id in use: the setting stands
        {"christmas", accountUsing(QStringLiteral("halloween")), "classic"},
        {"halloween", std::nullopt, "classic"},
        {"", std::nullopt, "classic"},
        {"Mirelo", std::nullopt, "classic"}, // ids compare exactly
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(KioskTheme::current(QString::fromLatin1(c.setting), c.account).id, c.inForce);
    }
    // Pins the full list and its order, so a new look has to be added here too. Classic comes
    // first, which the check of the translated names relies on.
    QStringList order;
    for (const KioskTheme &look : KioskTheme::builtIn())
        order << look.id;
    EXPECT_EQ(order, (QStringList{"classic", "mirelo", "christmas"}));
}

TEST(KioskTheme, TheFlowChoicesOfEachLook)
{
    struct Case {
        const char *id;
        bool orderScreen;
        bool customerStyle;
        bool darkShooting;
    };
    // Each choice is stated for each look because none follows from another: "christmas" lets the
    // customer choose a style but has neither the order screen nor dark shooting.
    const Case cases[] = {
        {"classic", true, true, true},
        {"mirelo", false, false, false},
        {"christmas", false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const KioskTheme &look = KioskTheme::current(QString::fromLatin1(c.id), std::nullopt);
        EXPECT_EQ(look.hasOrderScreen(), c.orderScreen);
        EXPECT_EQ(look.customerStyle, c.customerStyle);
        EXPECT_EQ(look.darkShooting, c.darkShooting);
        // A framed look always has an ink for its borders and shadows.
        EXPECT_TRUE(!look.skin.framed || look.skin.ink);
    }
}

TEST(KioskTheme, CatalogueEntryAndOwnershipComeFromTheAccount)
{
    // The store list and the theme records are filled differently on purpose: "classic" is only in
    // the store, "christmas" only in the records and "mirelo" in both. A look is exclusive only
    // with a record whose last value is false, so "classic", without a record, is not.
    BoothAccount account = accountUsing(std::nullopt);
    account.themeStore = {{QStringLiteral("classic"), QStringLiteral("Classic"), true, true},
                          {QStringLiteral("mirelo"), QStringLiteral("Mirelo"), true, false}};
    account.themes = {{QStringLiteral("mirelo"), QStringLiteral("Mirelo"), false},
                      {QStringLiteral("christmas"), QStringLiteral("Christmas"), true}};
    // With no account at all, a look has no store entry and is not exclusive.
    const std::optional<BoothAccount> none;

    struct Case {
        const char *id;
        std::optional<QString> storeName;
        bool exclusive;
    };
    const Case cases[] = {
        {"classic", QStringLiteral("Classic"), false}, // in no "themes" record
        {"mirelo", QStringLiteral("Mirelo"), true},
        {"christmas", std::nullopt, false}, // a shared record
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const KioskTheme &look = KioskTheme::current(QString::fromLatin1(c.id), std::nullopt);
        const std::optional<StoreTheme> entry = look.inStore(account);
        // Reduces the entry to its name, so that a missing entry compares equal to a missing name.
        EXPECT_EQ(entry ? std::optional(entry->name) : std::nullopt, c.storeName);
        EXPECT_EQ(look.exclusive(account), c.exclusive);
        EXPECT_FALSE(look.inStore(none));
        EXPECT_FALSE(look.exclusive(none));
    }
}

TEST(KioskTheme, NamesAreTranslatedAndPreviewsNamedByLookAndScreen)
{
    // The look is fetched once, before any language is set. Its name must therefore be translated
    // at each call and not stored, as the same object gives both names below.
    const KioskTheme &christmas = KioskTheme::current(QStringLiteral("christmas"), std::nullopt);
    l10n::Language::instance().set(l10n::AppLanguage::en);
    EXPECT_EQ(christmas.name(), "Christmas");
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    EXPECT_EQ(christmas.name(), "Giáng sinh");
    EXPECT_EQ(KioskTheme::builtIn().first().name(), "Cổ điển");
    l10n::Language::instance().resetForTesting();
    // The path is built from the look's id and the screen, not from the translated name, so it is
    // the same in each language. Only the string is compared; the picture is not opened.
    EXPECT_EQ(christmas.preview(QStringLiteral("qr")), ":/assets/themes/christmas_qr.jpg");
}

} // namespace
