#pragma once

#include <QObject>
#include <QPointF>

#include <functional>
#include <map>
#include <utility>

namespace lumivare {

// Watches every pointer of every window of the application (mouse and touch, any button) and
// reports a tap on a control with the control's label (see tapLabelOf). A tap: the pointer went
// up no more than 18 pixels from where it went down, within one second. The tracker only
// watches; every event goes on to its widget unchanged.
class TapTracker : public QObject {
    Q_OBJECT
public:
    using Report = std::function<void(const QString &label)>;

    static constexpr double kMaxMove = 18.0;
    static constexpr quint64 kMaxPressMs = 1000;

    // report: where labels go; by default Analytics::tap. Installs itself on the application.
    explicit TapTracker(Report report = {}, QObject *parent = nullptr);
    ~TapTracker() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using PointerKey = std::pair<qint64, int>; // device, point
    struct Down {
        QPointF globalPos;
        quint64 timestamp;
    };

    void pressed(PointerKey key, QPointF globalPos, quint64 timestamp);
    void released(PointerKey key, QWidget *receiver, QPointF localPos, QPointF globalPos, quint64 timestamp);

    Report report_;
    std::map<PointerKey, Down> down_;
};

} // namespace lumivare
