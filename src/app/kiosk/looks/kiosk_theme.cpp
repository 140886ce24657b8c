/*
 * Defines the built-in looks as constant data and picks the one in force. Each look is built once
 * by its own function, pairing a skin with an optional palette, and current() searches the
 * resulting list by id. The account lookups work the other way round: they take a look's id and
 * search the account's store entries or theme records for it. Since the id links settings, account
 * and preview files, changing one breaks all of these matches.
 */
#include "kiosk/looks/kiosk_theme.h"

#include "cloud/account/booth_account.h"
#include "l10n/tr.h"

namespace lumivare {

namespace {

// Takes the alpha from the top byte, which the plain QColor(QRgb) constructor would ignore:
// 0xFFF0C3CB is opaque with red F0, green C3 and blue CB.
QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

KioskPalette mireloPalette()
{
    return {
        .background = argb(0xFFF0C3CB),
        .surface = argb(0xFFFFF9FA),
        .panel = argb(0xFFF9EBEE),
        .line = argb(0xFFE8B1BD),
        .text = argb(0xFF3D2118),
        .textMuted = argb(0xFF6B4A40),
        .accent = argb(0xFF3D2118),
        .onAccent = argb(0xFFFFF9FA),
        .accentSoft = argb(0xFFF9EBEE),
        .inverse = argb(0xFF3D2118),
        .onInverse = argb(0xFFFFF9FA),
        .ok = argb(0xFF3F8A58),
        .warn = argb(0xFF9A4E12),
        .danger = argb(0xFFB8322A),
    };
}

KioskPalette christmasPalette()
{
    return {
        .background = argb(0xFFFFF8EC),
        .surface = argb(0xFFFFF8EC),
        .panel = argb(0xFFF6EBD6),
        .line = argb(0xFFE3D2AE),
        .text = argb(0xFF0F3527),
        .textMuted = argb(0xFF5A6B5E),
        .accent = argb(0xFF0F3527),
        .onAccent = argb(0xFFFFF8EC),
        .accentSoft = argb(0xFFF6EBD6),
        .inverse = argb(0xFF0F3527),
        .onInverse = argb(0xFFFFF8EC),
        .ok = argb(0xFF2F7D4F),
        .warn = argb(0xFFB0640E),
        .danger = argb(0xFFB3202A),
    };
}

// The default skin leaves every optional field unset, so card fill, ink and fonts come from their
// fallbacks. Its shared family also makes this the one built-in look with an order screen.
KioskTheme classic()
{
    return {
        .id = QStringLiteral("classic"),
        .englishName = QStringLiteral("Classic"),
        .description = QStringLiteral("White and black, the photos are the colour. For every studio."),
        .skin = KioskSkin{},
        .colors = std::nullopt,
        .darkShooting = true,
        .customerStyle = true,
    };
}

// Framed, so the ink must be set. Several skin colours repeat palette values, such as ink and
// text, cardFill and surface, softAccent and line. They are separate constants, so a change to one
// does not carry over to the other.
KioskTheme mirelo()
{
    return {
        .id = QStringLiteral("mirelo"),
        .englishName = QStringLiteral("Mirelo"),
        .description = QStringLiteral("Dusty pink and cocoa, cream cards, a serif wordmark. Mirelo’s own design."),
        .skin =
            KioskSkin{
                .family = KioskScreens::mirelo,
                .framed = true,
                .backdrop = argb(0xFFDFA4B0),
                .backdropGlow = argb(0xFFF0C3CB),
                .cardFill = argb(0xFFFFF9FA),
                .ink = argb(0xFF3D2118),
                .borderWidth = 2,
                .radius = 22,
                .shadowOffset = QPointF(5, 5),
                .controlRadius = 16,
                .softAccent = argb(0xFFE8B1BD),
                .displayFont = QStringLiteral("MireloSerif"),
                .displayAxes = {{QStringLiteral("SOFT"), 100}, {QStringLiteral("WONK"), 1}},
                .bodyFont = QStringLiteral("MireloSans"),
                .wordmark = QStringLiteral("Mirelo:"),
                .tagline = QStringLiteral("SELFBOOTH & SELF STUDIO"),
                .buttonTint = argb(0xFFDFA4B0),
                .buttonShadow = argb(0xFFC77B8B),
                .caption = QStringLiteral("SELF STUDIO"),
                .footer = QStringLiteral("© MIRELO SELF STUDIO · ENTER YOUR CODE TO START"),
                .thanks = QStringLiteral("THANK YOU FOR SHOOTING WITH MIRELO"),
            },
        .colors = mireloPalette(),
        .darkShooting = false,
        .customerStyle = false,
    };
}

// Not framed and without a backdrop, so glow() is empty too. With no cardFill, ink or softAccent
// given, these resolve to the surface, text and line colours that the caller passes to the
// accessors.
KioskTheme christmas()
{
    return {
        .id = QStringLiteral("christmas"),
        .englishName = QStringLiteral("Christmas"),
        .description =
            QStringLiteral("Pine green with falling snow, gift tags, baubles and polaroids. For the holidays."),
        .skin =
            KioskSkin{
                .family = KioskScreens::christmas,
                .radius = 22,
                .controlRadius = 99,
                .displayFont = QStringLiteral("MireloSerif"),
                .bodyFont = QStringLiteral("MireloSans"),
                .wordmark = QStringLiteral("Merry Christmas"),
                .wordmarkFont = QStringLiteral("KioskScript"),
                .buttonTint = argb(0xFFE3D2AE),
                .buttonShadow = argb(0xFFB3202A),
            },
        .colors = christmasPalette(),
        .darkShooting = false,
        .customerStyle = true,
    };
}

} // namespace

// The list is built on the first call and lives until the program ends, so references into it,
// such as those from current(), stay valid. Classic has to stay first because current() falls back
// to the first entry.
const QList<KioskTheme> &KioskTheme::builtIn()
{
    static const QList<KioskTheme> looks{classic(), mirelo(), christmas()};
    return looks;
}

const KioskTheme &KioskTheme::current(const QString &themeId, const std::optional<BoothAccount> &account)
{
    // An account look wins even when its id matches no built-in look. With themeId "mirelo" and an
    // account look "autumn", the search fails and classic is returned, not mirelo. An empty
    // account look counts as none and leaves the choice to themeId.
    const bool studioLook = account && account->themeInUse && !account->themeInUse->kiosk.isEmpty();
    const QString &wanted = studioLook ? account->themeInUse->kiosk : themeId;
    for (const KioskTheme &look : builtIn())
        if (look.id == wanted)
            return look;
    return builtIn().first();
}

QString KioskTheme::name() const
{
    return l10n::tr(englishName);
}

// Id "mirelo" and screen "qr" give ":/assets/themes/mirelo_qr.jpg". Nothing here checks that such
// a resource exists.
QString KioskTheme::preview(const QString &screen) const
{
    return QStringLiteral(":/assets/themes/%1_%2.jpg").arg(id, screen);
}

// Returns a copy of the first entry with this id, so the result does not depend on the account's
// lifetime. It is empty without an account as well as without a match.
std::optional<StoreTheme> KioskTheme::inStore(const std::optional<BoothAccount> &account) const
{
    if (account)
        for (const StoreTheme &entry : account->themeStore)
            if (entry.id == id)
                return entry;
    return std::nullopt;
}

// The first record with this id decides. No account, no record and a shared record all give false,
// so false alone does not tell that the account knows the look.
bool KioskTheme::exclusive(const std::optional<BoothAccount> &account) const
{
    if (account)
        for (const StudioTheme &record : account->themes)
            if (record.id == id)
                return !record.shared;
    return false;
}

} // namespace lumivare
