// The smart eraser's panel on the real library and a real eraser controller: which actions the
// strokes and the busy flag allow, the brush size, restoring the original pixels, and the erase
// itself, failing without the engine and through the pool with the stand-in inpainting network
// (known pixels kept, a hole filled with the mean colour of the known ones).
#include "panels_rig.h"

#include "editing/eraser_controller.h"
#include "engine/pool/engine_worker_pool.h"
#include "engine/render/editor_engine.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "support/standin_script.h"
#include "support/untranslated_texts.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/eraser_panel.h"
#include "ui/widgets/busy_button.h"
#include "vision/ai_models.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace lumivare::testing {
namespace {

class EraserPanelTest : public PanelsRig {
protected:
    void SetUp() override
    {
        start();
        photo_ = addSpottedPhoto(QStringLiteral("spot.jpg"));
        eraser_.setActive(true, photo_->path);
    }

    // A grey photo with a black square in its middle, the thing to erase.
    PhotoPtr addSpottedPhoto(const QString &name)
    {
        QImage image(120, 90, QImage::Format_RGB32);
        image.fill(QColor(150, 150, 150));
        QPainter(&image).fillRect(QRect(55, 40, 10, 10), Qt::black);
        const QString path = QDir(folder()).filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return controller_->library().add(path, {.select = false});
    }

    ui::EraserPanel &showPanel(ui::Brightness brightness = ui::Brightness::light)
    {
        QWidget &window = openWindow(brightness, QSize(340, 700));
        auto *panel = new ui::EraserPanel(*controller_, photo_, eraser_, clock_);
        window.layout()->addWidget(panel);
        drainEvents();
        return *panel;
    }

    // A stroke over the whole black square, as a click on the overlay makes it.
    void paintOverTheSpot()
    {
        eraser_.setRadius(ui::EraserPanel::kMaxRadius);
        eraser_.begin(QPointF(0.5, 0.5));
        eraser_.endStroke();
        drainEvents();
    }

    // Gives the photo an erased base image of its own pixels, and tells the library as an erase
    // does.
    void erasedElsewhere()
    {
        const QString base = EditorEngine::basePathFor(photo_->path);
        EditorEngine::createSidecarDir(base);
        ASSERT_TRUE(QFile::copy(photo_->path, base));
        controller_->library().sourceChanged(*photo_);
        drainEvents();
    }

    QPushButton *button(const char *key) const { return find<QPushButton>(QString::fromLatin1(key)); }

    QStringList labels() const
    {
        QStringList all;
        for (const HistoryEntry &entry : controller_->library().historyOf(*photo_))
            all.append(entry.label);
        return all;
    }

    // Waits for the erase that the last click started.
    void finishErase()
    {
        ASSERT_TRUE(processEventsUntil([&] { return !eraser_.busy(); }, 60000));
        drainEvents();
    }

    EraserController eraser_;
    PhotoPtr photo_;
};

TEST_F(EraserPanelTest, TheActionsFollowTheStrokesTheBusyFlagAndTheErasedImage)
{
    struct Case {
        const char *name;
        std::function<void()> setUp;
        bool erase;
        bool undo;
        bool restoreShown;
    };
    const Case cases[] = {
        {"no strokes", [] {}, false, false, false},
        {"one stroke", [this] { paintOverTheSpot(); }, true, true, false},
        {"undone",
         [this] {
             paintOverTheSpot();
             eraser_.undoStroke();
         },
         false, false, false},
        {"erased before", [this] { erasedElsewhere(); }, false, false, true},
        {"erased, a stroke",
         [this] {
             erasedElsewhere();
             paintOverTheSpot();
         },
         true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(EditorEngine::basePathFor(photo_->path));
        eraser_.clear();
        showPanel();
        c.setUp();
        drainEvents();
        EXPECT_EQ(button("eraser-erase")->isEnabled(), c.erase);
        EXPECT_EQ(button("eraser-undo")->isEnabled(), c.undo);
        EXPECT_EQ(button("eraser-restore")->isVisibleTo(window_.get()), c.restoreShown);
        EXPECT_TRUE(button("eraser-restore")->isEnabled());

        // While an erase runs nothing may be pressed, and the Erase icon turns.
        eraser_.setBusy(true);
        drainEvents();
        EXPECT_FALSE(button("eraser-erase")->isEnabled());
        EXPECT_FALSE(button("eraser-undo")->isEnabled());
        EXPECT_FALSE(button("eraser-restore")->isEnabled());
        EXPECT_TRUE(find<ui::BusyButton>(QStringLiteral("eraser-erase"))->isBusy());
        eraser_.setBusy(false);
        drainEvents();
        EXPECT_EQ(button("eraser-erase")->isEnabled(), c.erase);
        EXPECT_FALSE(find<ui::BusyButton>(QStringLiteral("eraser-erase"))->isBusy());
    }
}

TEST_F(EraserPanelTest, TheBrushSizeShowsThousandthsSetsTheRadiusAndDoubleClickRestores25)
{
    showPanel();
    auto *brush = find<ui::AdjustSlider>(QStringLiteral("eraser-brush"));
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->displayText(), QStringLiteral("25"));
    for (const auto &[radius, text] : {std::pair{0.005, "5"}, std::pair{0.0124, "12"}, std::pair{0.08, "80"}}) {
        eraser_.setRadius(radius);
        drainEvents();
        EXPECT_EQ(brush->displayText(), QString::fromLatin1(text)) << radius;
    }

    // Dragging the track to its left end gives the smallest brush; a stroke keeps its own radius.
    paintOverTheSpot();
    QWidget *track = brush->findChild<QWidget *>(QStringLiteral("slider-track"));
    ASSERT_NE(track, nullptr);
    QTest::mouseClick(track, Qt::LeftButton, {}, QPoint(0, track->height() / 2));
    drainEvents();
    EXPECT_DOUBLE_EQ(eraser_.radius(), ui::EraserPanel::kMinRadius);
    EXPECT_DOUBLE_EQ(eraser_.strokes().first().radius, 0.08);

    QTest::mouseDClick(brush->findChild<QWidget *>(QStringLiteral("slider-label-row")), Qt::LeftButton);
    drainEvents();
    EXPECT_DOUBLE_EQ(eraser_.radius(), EraserController::kDefaultRadius);
    EXPECT_EQ(brush->displayText(), QStringLiteral("25"));
}

TEST_F(EraserPanelTest, UndoLastStrokeDropsOnlyTheLastStroke)
{
    showPanel();
    eraser_.begin(QPointF(0.2, 0.2));
    eraser_.endStroke();
    paintOverTheSpot();
    QTest::mouseClick(button("eraser-undo"), Qt::LeftButton);
    drainEvents();
    ASSERT_EQ(eraser_.strokes().size(), 1);
    EXPECT_EQ(eraser_.strokes().first().points.first(), QPointF(0.2, 0.2));
}

TEST_F(EraserPanelTest, RestoringBringsTheOriginalBackWithoutAHistoryEntry)
{
    erasedElsewhere();
    showPanel();
    const QStringList before = labels();
    const int revision = photo_->revision;
    QTest::mouseClick(button("eraser-restore"), Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(controller_->hasErasing(*photo_));
    EXPECT_EQ(photo_->revision, revision + 1) << "the canvas shows the original pixels";
    EXPECT_EQ(labels(), before);
    EXPECT_FALSE(button("eraser-restore")->isVisibleTo(window_.get()));
}

TEST_F(EraserPanelTest, EveryTextIsTranslated)
{
    erasedElsewhere();
    paintOverTheSpot();
    const QStringList left = untranslatedTexts(
        [&]() -> std::unique_ptr<QWidget> {
            return std::make_unique<ui::EraserPanel>(*controller_, photo_, eraser_, clock_);
        },
        {}, QSize(340, 700));
    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
}

// Runs before the suites below start the process's pool.
class EraserWithoutEngine : public EraserPanelTest {
protected:
    void SetUp() override
    {
        if (EngineWorkerPool::instance())
            GTEST_SKIP() << "the engine of this process is already running";
        EraserPanelTest::SetUp();
    }
};

TEST_F(EraserWithoutEngine, AFailedEraseSaysWhyKeepsTheStrokesAndLeavesThePhoto)
{
    showPanel();
    paintOverTheSpot();
    const EraseStrokes strokes = eraser_.strokes();
    const QStringList before = labels();
    QTest::mouseClick(button("eraser-erase"), Qt::LeftButton);
    finishErase();
    EXPECT_EQ(toast(), QStringLiteral("Could not erase: Engine not started"));
    EXPECT_EQ(eraser_.strokes(), strokes) << "kept for another try";
    EXPECT_EQ(photo_->revision, 0);
    EXPECT_FALSE(controller_->hasErasing(*photo_));
    EXPECT_EQ(labels(), before);
    EXPECT_TRUE(button("eraser-erase")->isEnabled());
    EXPECT_TRUE(button("eraser-undo")->isEnabled());
}

class EraserWithEngine : public EraserPanelTest {
protected:
    // The pool's workers read the stand-in network from this folder for the rest of the process.
    static void SetUpTestSuite()
    {
        static QTemporaryDir models;
        const QString network = models.filePath(QString::fromLatin1(kInpaintingModelFile));
        complaint_ = runStandinScript(QStringLiteral("tests/eraser/make_migan_standin.py"), {network}, network);
        if (complaint_.isEmpty())
            await(EngineWorkerPool::start(models.path()));
    }

    void SetUp() override
    {
        ASSERT_TRUE(complaint_.isEmpty()) << complaint_.toStdString();
        EraserPanelTest::SetUp();
    }

    // The colour of the erased base image at the point (fractions of the photo).
    QColor erasedAt(QPointF point) const
    {
        const QImage base(EditorEngine::basePathFor(photo_->path));
        EXPECT_FALSE(base.isNull());
        return base.pixelColor(int(point.x() * base.width()), int(point.y() * base.height()));
    }

    static inline QString complaint_;
};

TEST_F(EraserWithEngine, AnEraseFillsTheStrokeRecordsEraseAndClearsTheStrokes)
{
    showPanel();
    const Adjustments adjustments{.exposure = 0.2};
    controller_->library().setAdjustments(*photo_, adjustments, QStringLiteral("Edit"));
    paintOverTheSpot();
    QTest::mouseClick(button("eraser-erase"), Qt::LeftButton);
    EXPECT_TRUE(eraser_.busy());
    finishErase();

    EXPECT_FALSE(eraser_.hasStrokes());
    EXPECT_TRUE(controller_->hasErasing(*photo_));
    EXPECT_EQ(photo_->revision, 1);
    EXPECT_EQ(labels().last(), QStringLiteral("Erase"));
    EXPECT_EQ(photo_->adjustments, adjustments);
    EXPECT_NEAR(erasedAt({0.5, 0.5}).lightness(), QColor(150, 150, 150).lightness(), 12) << "the spot is gone";
    EXPECT_EQ(toast(), QString());
    EXPECT_TRUE(button("eraser-restore")->isVisibleTo(window_.get()));

    // Undoing the entry goes back to the edits before it; the pixels stay erased until restored.
    controller_->library().undo(*photo_);
    drainEvents();
    EXPECT_EQ(photo_->adjustments, adjustments);
    EXPECT_TRUE(controller_->hasErasing(*photo_));
    EXPECT_TRUE(button("eraser-restore")->isVisibleTo(window_.get()));
}

TEST_F(EraserWithEngine, WhileTheJobRunsNoActionCanBePressed)
{
    erasedElsewhere();
    showPanel();
    paintOverTheSpot();
    QTest::mouseClick(button("eraser-erase"), Qt::LeftButton);
    EXPECT_FALSE(button("eraser-erase")->isEnabled());
    EXPECT_FALSE(button("eraser-undo")->isEnabled());
    EXPECT_FALSE(button("eraser-restore")->isEnabled());
    QTest::mouseClick(button("eraser-erase"), Qt::LeftButton); // no second job
    finishErase();
    EXPECT_EQ(labels().count(QStringLiteral("Erase")), 1);
    EXPECT_TRUE(button("eraser-restore")->isEnabled());
}

TEST_F(EraserWithEngine, AFailedJobKeepsTheStrokesAndThePhoto)
{
    showPanel();
    paintOverTheSpot();
    // The photo's file went away under the library: the worker cannot read it.
    ASSERT_TRUE(QFile::remove(photo_->path));
    const QStringList before = labels();
    QTest::mouseClick(button("eraser-erase"), Qt::LeftButton);
    finishErase();
    EXPECT_TRUE(toast().startsWith(QStringLiteral("Could not erase: "))) << toast().toStdString();
    EXPECT_GT(toast().size(), QStringLiteral("Could not erase: ").size()) << "with the reason";
    EXPECT_EQ(eraser_.strokes().size(), 1);
    EXPECT_FALSE(controller_->hasErasing(*photo_));
    EXPECT_EQ(photo_->revision, 0);
    EXPECT_EQ(labels(), before);
}

TEST_F(EraserWithEngine, AnEraseThatEndsAfterThePanelWentStillFreesTheController)
{
    showPanel();
    paintOverTheSpot();
    QTest::mouseClick(button("eraser-erase"), Qt::LeftButton);
    closeWindow(); // the user moved on to another tool
    finishErase();
    EXPECT_FALSE(eraser_.busy());
    EXPECT_TRUE(controller_->hasErasing(*photo_));
    EXPECT_EQ(labels().last(), QStringLiteral("Erase"));
}

} // namespace
} // namespace lumivare::testing
