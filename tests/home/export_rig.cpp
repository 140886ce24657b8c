/*
 * Opens the export dialog over a bare root widget and drives real exports from it, with generated
 * photos and a folder chooser answered by the test. openDialog() loads the service before it
 * builds the dialog, whose chooser reads folderAnswer at each call. exportAndWait() clicks the
 * dialog's button, so it needs an open dialog with at least one target.
 */
#include "export_rig.h"

#include "library/library.h"
#include "support/event_loop.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace lumivare::testing {

namespace {

QCoro::Task<std::optional<QString>> answer(std::optional<QString> chosen, QStringList *asked, QString confirm)
{
    asked->append(confirm);
    co_return chosen;
}

} // namespace

ExportRig::~ExportRig()
{
    // The dialog works on the controller, so it goes first, along with its deferred deletions;
    // then pending saves are waited for. A test that never asked for a controller has none.
    stack_.reset();
    drainEvents();
    if (controller_)
        await(controller_->library().waitForSaves());
}

ExportService &ExportRig::exports()
{
    ExportService &service = controller().exports();
    if (!loaded_) {
        // Set before the wait, so a call made while loading doesn't start a second load.
        loaded_ = true;
        await(service.load());
    }
    return service;
}

PhotoPtr ExportRig::addPhoto(const QString &name)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    const QString path = QDir(photosDir()).filePath(name);
    EXPECT_TRUE(image.save(path, "JPEG"));
    return library().add(path, {.select = false});
}

PhotoPtr ExportRig::addBrokenPhoto(const QString &name)
{
    const QString path = QDir(photosDir()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    return library().add(path, {.select = false});
}

ui::ExportPanel::ChooseFolder ExportRig::chooser()
{
    return [this](QString confirm) { return answer(folderAnswer, &folderAsked, std::move(confirm)); };
}

ui::ExportDialog &ExportRig::openDialog(QSize size)
{
    exports();
    stack_.reset();
    drainEvents();
    stack_ = std::make_unique<ui::RouteStack>();
    auto *root = new QWidget;
    stack_->setRoot(root);
    stack_->resize(size);
    stack_->show();
    drainEvents();
    auto *dialog = new ui::ExportDialog(controller(), chooser());
    ui::showModal(root, dialog, QStringLiteral("export"));
    drainEvents();
    return *dialog;
}

void ExportRig::exportAndWait()
{
    bool started = false;
    bool finished = false;
    const QMetaObject::Connection watch = QObject::connect(&exports(), &ExportService::changed, [&] {
        // A total of 0 means the end only after a larger one was seen; an earlier notice with 0
        // must not stop the wait.
        if (exports().exportTotal() > 0)
            started = true;
        else if (started)
            finished = true;
    });
    auto *quick = find<QPushButton>(QStringLiteral("export-quick"));
    EXPECT_TRUE(quick && quick->isEnabled());
    if (quick)
        QTest::mouseClick(quick, Qt::LeftButton);
    EXPECT_TRUE(processEventsUntil([&] { return finished; }, 20000));
    QObject::disconnect(watch);
    drainEvents();
}

} // namespace lumivare::testing
