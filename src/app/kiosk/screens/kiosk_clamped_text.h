#pragma once

#include "ui/theme/text_styles.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace lumivare {

// A text in one style, wrapped at the widget's width to at most `maxLines` lines; when more is
// left, the last line ends in an ellipsis. Its height follows its width.
class KioskClampedText : public QWidget {
    Q_OBJECT
public:
    explicit KioskClampedText(int maxLines, QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return text_; }
    void setTextStyle(const ui::TextStyle &style);

    // The lines as they are drawn at a width.
    QStringList linesFor(qreal width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal lineHeight() const;

    int maxLines_;
    QString text_;
    ui::TextStyle style_;
};

} // namespace lumivare
