#pragma once
// The adjust tool and the history panel on the real library, with mouse drags sent straight to
// the widget under test.

#include "looks_rig.h"

#include "library/library.h"
#include "support/event_loop.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/adjust_tool_panel.h"
#include "ui/panels/history_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QTest>

#include <functional>

namespace lumivare::testing {

class AdjustRig : public LooksRig {
protected:
    ui::AdjustToolPanel &showAdjust(QSize size = QSize(340, 2200))
    {
        QWidget &window = openWindow(ui::Brightness::light, size);
        auto *panel = new ui::AdjustToolPanel(*controller_, photo_);
        window.layout()->addWidget(panel);
        drainEvents();
        return *panel;
    }

    ui::HistoryPanel &showHistory()
    {
        QWidget &window = openWindow(ui::Brightness::light, QSize(340, 900));
        auto *panel = new ui::HistoryPanel(*controller_, photo_);
        window.layout()->addWidget(panel);
        drainEvents();
        return *panel;
    }

    static void send(QWidget *widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    // A press at `from`, `steps` moves on the way to `to` (`beforeMove` runs before each), and the
    // release there.
    static void drag(QWidget *widget, QPointF from, QPointF to, int steps = 20,
                     const std::function<void()> &beforeMove = {})
    {
        send(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= steps; ++i) {
            if (beforeMove)
                beforeMove();
            send(widget, QEvent::MouseMove, from + (to - from) * (double(i) / steps), Qt::LeftButton);
        }
        send(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
        drainEvents();
    }

    // The track of the slider of the (English) label inside `scope`, the window when null.
    QWidget *track(const QString &label, QWidget *scope = nullptr) const
    {
        QWidget *place = scope ? scope : window_.get();
        auto *slider = place->findChild<ui::AdjustSlider *>(QStringLiteral("slider-") + label);
        return slider ? slider->findChild<QWidget *>(QStringLiteral("slider-track")) : nullptr;
    }

    void click(const QString &key)
    {
        auto *button = shown<QAbstractButton>(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        drainEvents();
    }

    void edit(const Adjustments &adjustments, const QString &label = QStringLiteral("Adjust"))
    {
        controller_->library().setAdjustments(*photo_, adjustments, label);
        drainEvents();
    }

    const QList<HistoryEntry> &history() { return controller_->library().historyOf(*photo_); }

    QStringList labels()
    {
        QStringList all;
        for (const HistoryEntry &entry : history())
            all.append(entry.label);
        return all;
    }
};

} // namespace lumivare::testing
