/*
 * Stores a skin on a widget as a hidden child object and finds it again by walking up the parents.
 * Placing writes to that child, looking up reads the nearest one, so a skin lives as long as the
 * widget that carries it. Placing asks for no repaint.
 */
#include "kiosk/controls/kiosk_skin_context.h"

#include "ui/theme/theme_holder.h"

#include <QWidget>

namespace lumivare {

namespace {

class KioskSkinHolder : public QObject {
public:
    KioskSkinHolder(KioskSkin skin, QObject *owner) : QObject(owner), skin_(std::move(skin))
    {
        setObjectName(QStringLiteral("kiosk-skin"));
    }

    static KioskSkinHolder *on(const QObject *owner)
    {
        // The holder has no Q_OBJECT, so dynamic_cast tells it apart from the other children;
        // qobject_cast would not work on it.
        for (QObject *child : owner->children())
            if (auto *holder = dynamic_cast<KioskSkinHolder *>(child))
                return holder;
        return nullptr;
    }

    KioskSkin skin_;
};

} // namespace

KioskSkin KioskSkinContext::skin(const QWidget *place)
{
    for (const QWidget *widget = place; widget; widget = widget->parentWidget()) {
        // The skin is tested before the theme, so a widget carrying both gives its skin instead of
        // ending the search.
        if (const KioskSkinHolder *holder = KioskSkinHolder::on(widget))
            return holder->skin_;
        if (ui::ThemeHolder::on(widget))
            break;
    }
    return KioskSkin{};
}

void KioskSkinContext::place(QWidget &owner, const KioskSkin &skin)
{
    if (KioskSkinHolder *holder = KioskSkinHolder::on(&owner))
        holder->skin_ = skin;
    else
        new KioskSkinHolder(skin, &owner);
}

} // namespace lumivare
