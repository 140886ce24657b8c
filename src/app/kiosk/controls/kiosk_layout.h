#pragma once

#include <QSizeF>
#include <QWidget>

#include <functional>

namespace lumivare {

// A space is portrait when its height is more than 1.1 times its width (equal is landscape; a
// side that is not a number makes it landscape).
bool kioskPortrait(const QSizeF &size);

// Builds the content of one arrangement; given the layout itself, so that the content reads the
// theme and skin of its place.
using KioskBuilder = std::function<QWidget *(QWidget *place)>;

// Shows the landscape or the portrait arrangement by the space it is given, building the other
// one (and dropping the first) only when that space crosses the portrait rule.
class KioskLayout : public QWidget {
    Q_OBJECT
public:
    KioskLayout(KioskBuilder landscape, KioskBuilder portrait, QWidget *parent = nullptr);

    bool portrait() const { return portrait_; }
    QWidget *content() const { return content_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void arrange();

    KioskBuilder landscape_;
    KioskBuilder portrait_builder_;
    QWidget *content_ = nullptr;
    bool portrait_ = false;
};

} // namespace lumivare
