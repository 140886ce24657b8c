#pragma once

#include <QImage>
#include <QUrl>
#include <QWidget>

namespace lumivare::ui {

// The update's picture, cropped to fill a 16:9 area ("update-image"). A "file" address is read
// from this computer's disk, any other is fetched from the network; both are decoded off the UI
// thread. A picture that cannot be loaded (also an unreadable file) shows a placeholder icon in
// the middle of the area.
class UpdateImage : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, shown, failed };

    explicit UpdateImage(const QUrl &address, QWidget *parent = nullptr);

    State state() const { return state_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width * 9 / 16; }
    QSize sizeHint() const override { return {512, heightForWidth(512)}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void load(QUrl address);
    void finish(QImage image);

    State state_ = State::loading;
    QImage image_;
};

} // namespace lumivare::ui
