#pragma once
// A branded screen at the root of the design canvas under its own look, on the kiosk controller
// over the fake backend and the manual clock.

#include "kiosk/controls/kiosk_studio.h"
#include "kiosk/skins/kiosk_code_entry.h"
#include "kiosk_screens/screen_rig.h"
#include "l10n/language.h"

#include <QDir>
#include <QImage>
#include <QSize>

#include <algorithm>
#include <initializer_list>

namespace lumivare::testing {

class SkinScreenRig : public ScreenRig {
protected:
    explicit SkinScreenRig(QString lookId) : lookId_(std::move(lookId)) {}

    void SetUp() override
    {
        ScreenRig::SetUp();
        app_->kiosk().update({.themeId = lookId_});
    }

    void TearDown() override
    {
        l10n::Language::instance().set(l10n::AppLanguage::en);
        ScreenRig::TearDown();
    }

    const KioskTheme &look() const
    {
        const QList<KioskTheme> &looks = KioskTheme::builtIn();
        return *std::ranges::find_if(looks, [this](const KioskTheme &t) { return t.id == lookId_; });
    }

    void showOnCanvas(QWidget *screen, QSize window, const QString &studio)
    {
        canvas_ = std::make_unique<KioskCanvas>();
        canvas_->setLook(screens(look()));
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

    // The canvas written as "<name>-<en|vi>-<width>x<height>.png" into `folder` at each window
    // size in both languages; English again afterwards.
    void shootAtSizes(const QString &folder, const QString &name, std::initializer_list<QSize> sizes)
    {
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const l10n::AppLanguage language : {l10n::AppLanguage::en, l10n::AppLanguage::vi}) {
            l10n::Language::instance().set(language);
            for (const QSize size : sizes) {
                canvas_->resize(size);
                drainEvents();
                const QImage image = canvas_->grab().toImage().convertToFormat(QImage::Format_RGB32);
                const QString file = QStringLiteral("%1-%2-%3x%4.png")
                                         .arg(name, language == l10n::AppLanguage::vi ? "vi" : "en")
                                         .arg(size.width())
                                         .arg(size.height());
                EXPECT_TRUE(image.save(QDir(folder).filePath(file))) << file.toStdString();
            }
        }
        l10n::Language::instance().set(l10n::AppLanguage::en);
    }

    // The state word of every code box of a welcome screen, in order.
    QStringList boxes() const
    {
        QStringList states;
        for (int n = 0; n < KioskCodeEntry::kLength; ++n)
            for (const char *word : {"filled", "active", "empty"})
                if (keyed(QStringLiteral("kiosk-pin-box-%1-%2").arg(n).arg(QLatin1String(word))))
                    states.append(QLatin1String(word));
        return states;
    }

private:
    QString lookId_;
};

} // namespace lumivare::testing
