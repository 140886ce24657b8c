#pragma once
// The face tools on the real library: the vision analysis answered by the test with the summary
// it gives (no model needed), every call of it counted.

#include "panels_rig.h"

#include "base/errors.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "ui/panels/analysis_banner.h"

#include <QAbstractButton>
#include <QLayout>
#include <QPromise>
#include <QTest>

#include <QCoro/QCoroFuture>

#include <stdexcept>

namespace lumivare::testing {

class PortraitRig : public PanelsRig {
protected:
    void SetUp() override
    {
        start();
        photo_ = addPhoto(QStringLiteral("group.jpg"), QColor(150, 120, 100));
    }

    // Boxes of n faces side by side, left to right.
    static AnalysisSummary facesSummary(int n)
    {
        AnalysisSummary summary{.faceCount = n, .aspect = 1.5, .personShare = 0.4};
        for (int i = 0; i < n; ++i)
            summary.faces.push_back({0.05 + 0.3 * i, 0.2, 0.2, 0.3});
        return summary;
    }

    // An analysis that answers the summary at once, or throws the error when one is given.
    ui::AnalysisBanner::Analyze answering(AnalysisSummary summary, QString error = {})
    {
        return [this, summary, error](PhotoPtr) -> QCoro::Task<AnalysisSummary> {
            ++analyses_;
            if (!error.isEmpty())
                throw StateError(error);
            co_return summary;
        };
    }

    // An analysis that answers only when the test fulfils `pending_`.
    ui::AnalysisBanner::Analyze waiting()
    {
        return [this](PhotoPtr) -> QCoro::Task<AnalysisSummary> {
            ++analyses_;
            QFuture<AnalysisSummary> answer = pending_.future();
            co_return co_await answer;
        };
    }

    void tap(const QString &key)
    {
        auto *button = find<QAbstractButton>(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        drainEvents();
    }

    QString lastLabel() const
    {
        const auto &history = controller_->library().historyOf(*photo_);
        return history.isEmpty() ? QString() : history.last().label;
    }

    void store(const Adjustments &adjustments)
    {
        controller_->library().setAdjustments(*photo_, adjustments, QStringLiteral("Test"));
        drainEvents();
    }

    PhotoPtr photo_;
    int analyses_ = 0;
    QPromise<AnalysisSummary> pending_;
};

} // namespace lumivare::testing
