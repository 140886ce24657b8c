#pragma once

#include "viewer_rig.h"

#include "base/manual_clock.h"
#include "l10n/language.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/viewer/photo_viewer.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <memory>

namespace lumivare::testing {

// The studio theme in English, a manual clock and the scripted render.
class ViewerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::applyTheme(*qApp, ui::buildTheme(ui::Brightness::light, false));
        l10n::Language::instance().set(l10n::AppLanguage::en);
    }
    void TearDown() override
    {
        render_.releaseAll();
        drainEvents();
        l10n::Language::instance().resetForTesting();
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
    }

    // A shown viewer of 300 x 200 whose first render has been asked for.
    std::unique_ptr<ui::PhotoViewer> showViewer(ui::PhotoViewerInputs inputs, QSize size = QSize(300, 200))
    {
        auto viewer = std::make_unique<ui::PhotoViewer>(render_.function(), clock_, std::move(inputs));
        viewer->resize(size);
        viewer->show();
        clock_.advance(Milliseconds(0));
        return viewer;
    }

    // Answers every open call with the bytes and lets the results arrive.
    void answerOpen(const QByteArray &bytes)
    {
        for (qsizetype i = 0; i < render_.count(); ++i)
            if (!render_.call(i).answered)
                render_.answer(i, bytes);
        drainEvents();
    }

    ManualClock clock_;
    ScriptedRender render_;
};

// The objectName of the page the viewer shows.
inline QString shownPage(const ui::PhotoViewer &viewer)
{
    for (const char *name :
         {"viewer-error", "viewer-progress", "viewer-overlay-stack", "viewer-split", "viewer-zoom", "viewer-image"}) {
        const auto *page = viewer.findChild<QWidget *>(QString::fromLatin1(name));
        if (page && page->isVisible())
            return QString::fromLatin1(name);
    }
    return {};
}

} // namespace lumivare::testing
