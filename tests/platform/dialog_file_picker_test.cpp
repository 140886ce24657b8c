/*
 * Drives the real file dialogs behind DialogFilePicker without a user. Each test starts a pick,
 * which opens a dialog as a child of the window and leaves its answer pending. The test then finds
 * that dialog by object name, checks its labels and modes, and accepts or rejects it in code. Only
 * after that does it await the answer, since awaiting first would leave nobody to close the
 * dialog. A cancelled pick gives nullopt, or an empty list where several files may be chosen.
 */
#include "base/preferences.h"
#include "l10n/language.h"
#include "platform/file_picker.h"
#include "platform_ui/dialog_file_picker.h"
#include "support/event_loop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare;
using lumivare::testing::processEventsUntil;

namespace {

class DialogFilePickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        l10n::Language::instance().resetForTesting(); // Vietnamese until a choice is stored
        window_.show();
    }
    // The language object is shared by the whole process, so a choice left here would reach later
    // tests.
    void TearDown() override { l10n::Language::instance().resetForTesting(); }

    // The open dialog of the name; an answered one may still wait for its deletion.
    QFileDialog *openDialog(const char *name)
    {
        // Stays null if the wait ends without a visible dialog, which is why callers assert on the
        // result before using it.
        QFileDialog *dialog = nullptr;
        processEventsUntil([&] {
            for (QFileDialog *candidate : window_.findChildren<QFileDialog *>(name))
                if (candidate->isVisible())
                    dialog = candidate;
            return dialog != nullptr;
        });
        return dialog;
    }

    // Reads the text the buttons really show, where labelText only tells what the dialog was asked
    // to show.
    static QStringList buttonTexts(QFileDialog *dialog)
    {
        QStringList texts;
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            texts << button->text();
        return texts;
    }

    // Declared before the picker, which takes its address, so the window also outlives it.
    QWidget window_;
    DialogFilePicker picker_{&window_};
    QTemporaryDir dir_;
};

TEST_F(DialogFilePickerTest, FolderChooserConfirmsInTheAppLanguageAndAnswersTheFolder)
{
    auto chosen = pickFolder(picker_);
    QFileDialog *dialog = openDialog("folder-chooser");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QString::fromUtf8("Mở"));
    EXPECT_TRUE(buttonTexts(dialog).contains(QString::fromUtf8("Mở")));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);

    dialog->setDirectory(dir_.path());
    dialog->selectFile(dir_.path());
    // QFileDialog declares accept as protected and QDialog as public. The cast makes the call
    // compile, and virtual dispatch still runs the QFileDialog version.
    static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept, which checks the choice
    const std::optional<QString> folder = lumivare::testing::await(std::move(chosen));
    ASSERT_TRUE(folder.has_value());
    // Canonical paths are compared because the temporary directory may be reached through a
    // symbolic link.
    EXPECT_EQ(QDir(*folder).canonicalPath(), QDir(dir_.path()).canonicalPath());
}

TEST_F(DialogFilePickerTest, CancelledOrClosedChoosersAnswerNone)
{
    auto cancelled = pickFolder(picker_, QString("Choose"));
    QFileDialog *dialog = openDialog("folder-chooser");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), "Choose");
    dialog->reject();
    EXPECT_EQ(lumivare::testing::await(std::move(cancelled)), std::nullopt);

    // The window goes away while the dialog is open.
    auto *owner = new QWidget;
    owner->show();
    DialogFilePicker picker(owner);
    auto orphaned = pickSaveLocation(picker, "a.jpg");
    // openDialog looks only under window_, so the other owner's dialog is searched for directly.
    ASSERT_TRUE(processEventsUntil([&] { return owner->findChild<QFileDialog *>("save-chooser") != nullptr; }));
    delete owner;
    // The dialog died with its parent and nobody answered it, yet the pending pick must still
    // finish, with no path.
    EXPECT_EQ(lumivare::testing::await(std::move(orphaned)), std::nullopt);
}

TEST_F(DialogFilePickerTest, FileChooserOpensOnlyAnExistingFileOfTheGroup)
{
    QFile existing(dir_.filePath("frame.png"));
    // Opening for writing creates the empty file. In ExistingFile mode the dialog refuses a name
    // that is not on disk.
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    auto chosen = pickFile(picker_, {"PNG", {"png"}});
    QFileDialog *dialog = openDialog("file-chooser");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QString::fromUtf8("Mở"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->nameFilters(), QStringList({"PNG (*.png)"}));
    dialog->setDirectory(dir_.path());
    dialog->selectFile(dir_.filePath("frame.png"));
    static_cast<QDialog *>(dialog)->accept();
    const std::optional<QString> path = lumivare::testing::await(std::move(chosen));
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(QFileInfo(*path).canonicalFilePath(), QFileInfo(dir_.filePath("frame.png")).canonicalFilePath());

    // Goes through the picker itself with a label of its own, where pickFile above was given none
    // and showed the app's word.
    auto cancelled = picker_.chooseFile({"PNG", {"png"}}, "Choose");
    dialog = openDialog("file-chooser");
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    EXPECT_EQ(lumivare::testing::await(std::move(cancelled)), std::nullopt);
}

TEST_F(DialogFilePickerTest, SeveralFilesComeBackInOrderAndACancelGivesNone)
{
    QStringList paths;
    for (const char *name : {"a.jpg", "b.png"}) {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Taken while the file exists, since canonicalFilePath is empty for a missing one.
        paths << QFileInfo(file).canonicalFilePath();
    }
    auto chosen = picker_.chooseFiles({"Images", {"jpg", "png"}}, "Import");
    QFileDialog *dialog = openDialog("file-chooser");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), "Import");
    EXPECT_EQ(dialog->nameFilters(), QStringList({"Images (*.jpg *.png)"}));
    dialog->setDirectory(dir_.path());
    // Quoted names with a space between them are how QFileDialog takes several files as text. They
    // are relative to the directory set just before.
    dialog->selectFile(QStringLiteral("\"a.jpg\" \"b.png\""));
    static_cast<QDialog *>(dialog)->accept();
    QStringList answered;
    for (const QString &path : lumivare::testing::await(std::move(chosen)))
        answered << QFileInfo(path).canonicalFilePath();
    // Lists compare by position, so a swapped order fails as well as a missing file.
    EXPECT_EQ(answered, paths);

    auto cancelled = pickFiles(picker_, {"Images", {"jpg"}});
    dialog = openDialog("file-chooser");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QString::fromUtf8("Mở"));
    dialog->reject();
    EXPECT_TRUE(lumivare::testing::await(std::move(cancelled)).isEmpty());
}

TEST_F(DialogFilePickerTest, SaveDialogOffersTheTypeGroupsAndSuggestedName)
{
    // Each group becomes one filter, its extensions joined by spaces, so {"JPEG", {"jpg", "jpeg"}}
    // gives "JPEG (*.jpg *.jpeg)".
    EXPECT_EQ(DialogFilePicker::nameFilters({{"JPEG", {"jpg", "jpeg"}}, {"PNG", {"png"}}}),
              QStringList({"JPEG (*.jpg *.jpeg)", "PNG (*.png)"}));

    auto chosen = pickSaveLocation(picker_, "id-photo.jpg", {{"JPEG", {"jpg"}}});
    QFileDialog *dialog = openDialog("save-chooser");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->nameFilters(), QStringList({"JPEG (*.jpg)"}));
    // The suffix comes from the type group, so a name typed without an extension still gets one.
    EXPECT_EQ(dialog->defaultSuffix(), "jpg");

    dialog->setDirectory(dir_.path());
    // No such file exists yet, so accept has no overwrite question to raise, which would wait for
    // a user.
    dialog->selectFile(dir_.filePath("id-photo.jpg"));
    static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept, which checks the choice
    const std::optional<QString> path = lumivare::testing::await(std::move(chosen));
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(QFileInfo(*path).fileName(), "id-photo.jpg");
    EXPECT_EQ(QFileInfo(*path).dir().canonicalPath(), QDir(dir_.path()).canonicalPath());
}

} // namespace
