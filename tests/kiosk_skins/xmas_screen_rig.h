#pragma once
// A Christmas screen at the root of the design canvas under the Christmas look, on the kiosk
// controller over the fake backend and the manual clock.

#include "kiosk/controls/kiosk_studio.h"
#include "kiosk/skins/xmas_pill.h"
#include "kiosk_screens/screen_rig.h"
#include "l10n/language.h"

#include <algorithm>

namespace lumivare::testing {

class XmasScreenRig : public ScreenRig {
protected:
    void SetUp() override
    {
        ScreenRig::SetUp();
        app_->kiosk().update({.themeId = QStringLiteral("christmas")});
    }

    void TearDown() override
    {
        l10n::Language::instance().set(l10n::AppLanguage::en);
        ScreenRig::TearDown();
    }

    static const KioskTheme &christmasLook()
    {
        const QList<KioskTheme> &looks = KioskTheme::builtIn();
        const auto found = std::ranges::find_if(looks, [](const KioskTheme &t) { return t.id == "christmas"; });
        return *found;
    }

    void showXmas(QWidget *screen, QSize window = {1280, 800}, const QString &studio = QStringLiteral("Maple Studio"))
    {
        canvas_ = std::make_unique<KioskCanvas>();
        canvas_->setLook(screens(christmasLook()));
        canvas_->setStudio(KioskStudio{studio});
        canvas_->routes()->setRoot(screen, {QStringLiteral("kiosk"), RouteKind::page});
        canvas_->resize(window);
        canvas_->show();
        drainEvents();
    }

    void click(const QString &key)
    {
        clickInCanvas(*canvas_, key);
        drainEvents();
    }

    // The texts of the keyed widget and of every label under it, in order, joined.
    QString textsUnder(const QString &key) const
    {
        QWidget *root = keyedInCanvas(*canvas_, key);
        if (!root)
            return QStringLiteral("<no %1>").arg(key);
        QString joined;
        if (auto *label = qobject_cast<QLabel *>(root))
            joined += label->text();
        for (QLabel *label : root->findChildren<QLabel *>())
            joined += label->text();
        return joined;
    }

    bool startEnabled() const
    {
        auto *start = keyed<XmasPill>(QStringLiteral("kiosk-pin-start"));
        return start && bool(start->spec().action);
    }
};

} // namespace lumivare::testing
