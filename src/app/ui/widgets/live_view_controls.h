#pragma once

#include <QWidget>

#include <functional>

namespace lumivare::ui {

class RoundGlyphButton;

// The row of three round buttons that a screen lays over its live view: mirror ("live-mirror",
// highlighted with mirror), grid ("live-grid", highlighted with grid) and stop ("live-stop", never
// highlighted). Always enabled; it takes only the room of its buttons.
class LiveViewControls : public QWidget {
public:
    static constexpr char32_t kMirrorGlyph = 0xE3E8;
    static constexpr char32_t kGridGlyph = 0xF015;
    static constexpr char32_t kStopGlyph = 0xE047;
    static constexpr int kDiameter = 40;
    static constexpr int kSpacing = 8;

    LiveViewControls(bool mirror, bool grid, std::function<void()> onMirror, std::function<void()> onGrid,
                     std::function<void()> onStop, QWidget *parent = nullptr);

    bool mirror() const { return mirror_; }
    void setMirror(bool mirror);
    bool grid() const { return grid_; }
    void setGrid(bool grid);

private:
    void retranslate();

    bool mirror_;
    bool grid_;
    RoundGlyphButton *mirrorButton_;
    RoundGlyphButton *gridButton_;
    RoundGlyphButton *stopButton_;
};

} // namespace lumivare::ui
