#pragma once

#include <QString>
#include <QWidget>

namespace lumivare::ui {

// The small label of a live view: white text on a translucent black box, as wide as its text.
class LiveViewBadge : public QWidget {
public:
    explicit LiveViewBadge(QWidget *parent);

    void setText(const QString &text);
    const QString &text() const { return text_; }

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void restyle();

    QString text_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
