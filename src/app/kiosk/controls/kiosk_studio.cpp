/*
 * Keeps the studio name on a widget as a child object and resolves it for the widgets below. The
 * text helpers build on that lookup: one fills the name into a translated text, the other picks
 * between the skin's wordmark and the bare name. Nothing is cached, so a newly placed name counts
 * from the next call.
 */
#include "kiosk/controls/kiosk_studio.h"

#include "kiosk/controls/kiosk_skin_context.h"
#include "l10n/tr.h"

#include <QWidget>

namespace lumivare {

namespace {

class KioskStudioHolder : public QObject {
public:
    KioskStudioHolder(KioskStudio studio, QObject *owner) : QObject(owner), studio_(std::move(studio))
    {
        setObjectName(QStringLiteral("kiosk-studio"));
    }

    static KioskStudioHolder *on(const QObject *owner)
    {
        for (QObject *child : owner->children())
            if (auto *holder = dynamic_cast<KioskStudioHolder *>(child))
                return holder;
        return nullptr;
    }

    KioskStudio studio_;
};

} // namespace

QString KioskStudio::of(const QWidget *place)
{
    for (const QWidget *widget = place; widget; widget = widget->parentWidget())
        if (const KioskStudioHolder *holder = KioskStudioHolder::on(widget)) {
            // The nearest holder decides even when its name is blank: a holder with "  " gives the
            // product name, though an ancestor may hold a real one.
            const QString name = holder->studio_.name.trimmed();
            return name.isEmpty() ? QString::fromLatin1(kProductName) : name;
        }
    return QString::fromLatin1(kProductName);
}

void KioskStudio::place(QWidget &owner, const KioskStudio &studio)
{
    // An existing holder is overwritten, so a widget keeps a single one and the lookup stays
    // unambiguous.
    if (KioskStudioHolder *holder = KioskStudioHolder::on(&owner))
        holder->studio_ = studio;
    else
        new KioskStudioHolder(studio, &owner);
}

QString brandText(const QWidget *place, const QString &text)
{
    return l10n::tr(text, {{QStringLiteral("studio"), KioskStudio::of(place)}});
}

QString wordmarkOf(const QWidget *place)
{
    const KioskSkin skin = KioskSkinContext::skin(place);
    // Only a wordmark text goes through translation; the studio name is returned untranslated.
    return skin.wordmark ? brandText(place, *skin.wordmark) : KioskStudio::of(place);
}

} // namespace lumivare
