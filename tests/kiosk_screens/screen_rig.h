#pragma once
// The kiosk controller over the fake backend (KioskRig) with a design canvas in the classic look,
// whose root is the screen under test.

#include "kiosk/controls/kiosk_canvas.h"
#include "kiosk/controls/kiosk_look_theme.h"
#include "kiosk/looks/kiosk_theme.h"
#include "kiosk_session/kiosk_rig.h"
#include "support/canvas_clicks.h"
#include "ui/widgets/route_stack.h"

#include <QLabel>
#include <QTextDocument>

#include <memory>

namespace lumivare::testing {

class ScreenRig : public KioskRig {
protected:
    void SetUp() override
    {
        KioskRig::SetUp();
        app_->kiosk().update({.recordVideo = false, .themeId = QStringLiteral("classic")});
    }

    void TearDown() override
    {
        canvas_.reset();
        drainEvents();
        KioskRig::TearDown();
    }

    // Shows the screen as the canvas's root in a window of that size.
    void show(QWidget *screen, QSize window = {1280, 800}, const KioskTheme &look = KioskTheme::builtIn().front())
    {
        canvas_ = std::make_unique<KioskCanvas>();
        canvas_->setLook(screens(look));
        canvas_->routes()->setRoot(screen, {QStringLiteral("kiosk"), RouteKind::page});
        canvas_->resize(window);
        canvas_->show();
        drainEvents();
    }

    template <typename Widget = QWidget>
    Widget *keyed(const QString &key) const
    {
        return qobject_cast<Widget *>(keyedInCanvas(*canvas_, key));
    }

    // The keyed control is there and shown on the screen.
    bool shown(const QString &key) const
    {
        QWidget *control = keyedInCanvas(*canvas_, key);
        return control && control->isVisibleTo(canvas_->content());
    }

    // The text of a keyed label as a person reads it (rich text without its markup).
    QString textOf(const QString &key) const
    {
        auto *label = keyed<QLabel>(key);
        if (!label)
            return QStringLiteral("<no label %1>").arg(key);
        if (label->textFormat() != Qt::RichText)
            return label->text();
        QTextDocument document;
        document.setHtml(label->text());
        return document.toPlainText().replace(QChar(0xA0), u' ');
    }

    // Holds the pointer down on the keyed control until the press-and-hold time has passed.
    void longPress(const QString &key)
    {
        QWidget *control = keyedInCanvas(*canvas_, key);
        ASSERT_TRUE(control) << key.toStdString();
        const QPoint at = onScreenCentre(*canvas_, *control);
        QTest::mousePress(canvas_->viewport(), Qt::LeftButton, {}, at);
        advance(Milliseconds(2000));
        drainEvents();
        QTest::mouseRelease(canvas_->viewport(), Qt::LeftButton, {}, at);
    }

    std::unique_ptr<KioskCanvas> canvas_;
};

} // namespace lumivare::testing
