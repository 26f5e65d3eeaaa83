// SPDX-License-Identifier: MIT
// File > Recent Files: the list's order, repeats and length, missing files dropped when the
// menu shows, the items' texts, and choosing an item, which opens the file as File > Open.
#include "shelltesting.h"

#include "app/recentfiles.h"
#include "app/recentfilesmenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

// Ten adds overflow the list of eight, so the two oldest, /s/1.csv and /s/2.csv, fall off its end.
TEST(RecentFilesList, MostRecentFirstEachOnceAtMostEight)
{
    RecentFiles recent;
    for (int i = 1; i <= 10; ++i)
        recent.Add(QString("/s/%1.csv").arg(i));
    EXPECT_EQ(recent.Files(),
              (QStringList{"/s/10.csv", "/s/9.csv", "/s/8.csv", "/s/7.csv", "/s/6.csv", "/s/5.csv",
                           "/s/4.csv", "/s/3.csv"}));
    // Opening one again moves it to the front; another spelling of the same path counts once.
    recent.Add("/s/./sub/../5.csv");
    // The added path reduces to /s/5.csv, which is already listed, so it is moved and not
    // inserted, and no other entry is pushed out.
    EXPECT_EQ(recent.Files().size(), 8);
    EXPECT_EQ(recent.Files().front(), "/s/5.csv");
    EXPECT_EQ(recent.Files().count("/s/5.csv"), 1);
    // Relative paths cannot be found again from another folder.
    recent.Add("relative.csv");
    // The front is unchanged because a relative path is ignored, not made absolute against the
    // current folder.
    EXPECT_EQ(recent.Files().front(), "/s/5.csv");
}

TEST(RecentFilesList, AStoredListIsCleanedUp)
{
    QStringList stored = {"/a.csv", "", "/b.csv", "/a.csv", "rel.csv"};
    for (int i = 0; i < 10; ++i)
        stored.append(QString("/x%1.csv").arg(i));
    const RecentFiles recent(stored);
    // The 15 stored entries lose the empty one, the repeat and the relative one, which leaves 12,
    // and only then are cut to 8. Cutting first would leave five: /a.csv, /b.csv and /x0.csv to
    // /x2.csv.
    ASSERT_EQ(recent.Files().size(), RecentFiles::kMaxFiles);
    EXPECT_EQ(recent.Files().mid(0, 3), (QStringList{"/a.csv", "/b.csv", "/x0.csv"}));
}

TEST(RecentFilesList, MissingFilesAreDropped)
{
    RecentFiles recent(QStringList{"/here.csv", "/gone.csv", "/also here.csv"});
    // The test for existence is passed in, so these paths need not exist on disk. The remaining
    // files keep their order.
    recent.DropMissing([](const QString &file) { return file != "/gone.csv"; });
    EXPECT_EQ(recent.Files(), (QStringList{"/here.csv", "/also here.csv"}));
}

TEST(RecentFilesList, MenuTexts)
{
    EXPECT_EQ(RecentFileMenuText(0, "/surveys/roof.csv"), "&1 /surveys/roof.csv");
    // The index counts from 0 and the shown digit from 1. In a Qt menu text a single & marks the
    // shortcut key, so one in the path has to be doubled to show.
    EXPECT_EQ(RecentFileMenuText(7, "/surveys/R&D.csv"), "&8 /surveys/R&&D.csv");
    // 16 + 80 + 12 = 108 characters, well over the limit, so the middle must give way while the
    // start and the whole file name stay.
    const QString longPath = "/home/installer/" + QString(80, 'x') + "/site 12.csv";
    const QString shown = RecentFileMenuText(2, longPath);
    EXPECT_TRUE(shown.startsWith("&3 /home/")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(".../site 12.csv")) << shown.toStdString();
    // The limit covers the whole text, the "&3 " in front included.
    EXPECT_LE(shown.size(), 80);
}

class RecentFilesMenuTest : public ShellTest {
protected:
    QMenu *FileMenu() const { return frame->menuBar()->actions().front()->menu(); }
    QMenu *RecentMenu() const { return frame->RecentFiles()->Menu(); }
    // The items as the user sees them when the File menu opens.
    QStringList ShownItems() const
    {
        // Emitting the signal runs what the window does when the menu opens, without a popup on
        // screen. The items have to be read after it, since that is when missing files go.
        emit FileMenu()->aboutToShow();
        QStringList texts;
        for (QAction *item : RecentMenu()->actions())
            texts.append(item->text());
        return texts;
    }
    QString SavedSurvey(const QString &name)
    {
        const QString file = FileInTemporaryFolder(name);
        // The path is given directly, so no save dialog takes part and prompts.fileToSave is left
        // alone.
        EXPECT_TRUE(doc->ExportCsv(file.toStdString()));
        return file;
    }
};

TEST_F(RecentFilesMenuTest, FilesOpenedOrSavedAreListedAndMissingOnesDropped)
{
    EXPECT_FALSE(RecentMenu()->menuAction()->isEnabled()) << "empty at first";
    SurveyAndStop();
    const QString a = SavedSurvey("a.csv");
    const QString b = SavedSurvey("b.csv");
    prompts.fileToSave = FileInTemporaryFolder("saved.csv");
    frame->OnFileSaveAs();
    // Each file job has to end before the next command, as the order checked below is the order in
    // which the jobs were done.
    WaitForFileJob();
    prompts.fileToOpen = a;
    frame->OnFileOpen();
    WaitForFileJob();
    prompts.fileToOpen = b;
    frame->OnFileOpen();
    WaitForFileJob();
    prompts.fileToOpen = FileInTemporaryFolder("not there.csv");
    // Cleared so that the two calls counted below come from this attempt alone: the open dialog
    // and the box for the failure.
    prompts.calls.clear();
    frame->OnFileOpen();  // fails with its box: not listed
    WaitForFileJob();
    EXPECT_EQ(prompts.calls.size(), 2u);

    EXPECT_EQ(frame->RecentFiles()->Files(), (QStringList{b, a, prompts.fileToSave}));
    EXPECT_TRUE(RecentMenu()->menuAction()->isEnabled());
    // Deleted only after it was listed, so it is the opening of the menu that has to drop it.
    ASSERT_TRUE(QFile::remove(a));
    const QStringList shown = ShownItems();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], "&1 " + b);
    // The saved file moves up from third to second, and its number with it: the digits follow the
    // list left after the drop.
    EXPECT_EQ(shown[1], "&2 " + prompts.fileToSave);
}

TEST_F(RecentFilesMenuTest, ChoosingAnItemOpensTheFileAsFileOpenDoes)
{
    SurveyAndStop();
    const QString file = SavedSurvey("site 3.csv");
    const QString other = SavedSurvey("other.csv");
    frame->RecentFiles()->SetFiles({file, other});
    // Called for its effect, not its result: it brings the menu's items up to date with the list
    // before one is triggered.
    ShownItems();
    prompts.calls.clear();
    RecentMenu()->actions().front()->trigger();
    WaitForFileJob();
    QCoreApplication::processEvents();

    EXPECT_TRUE(prompts.calls.empty()) << "no file dialog";
    EXPECT_TRUE(doc->Store().IsFromFile());
    EXPECT_EQ(frame->DocumentTitle(), "site 3.csv");
    EXPECT_EQ(settings.path, FileInTemporaryFolder("") + "/");
    EXPECT_EQ(doc->Store().GetParams().back().value, file.toStdString());

    // The other one, now the most recent.
    ShownItems();
    // The file opened first was already at the front, so the other one is still at index 1.
    RecentMenu()->actions().at(1)->trigger();
    WaitForFileJob();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->DocumentTitle(), "other.csv");
    EXPECT_EQ(frame->RecentFiles()->Files(), (QStringList{other, file}));
}

TEST_F(RecentFilesMenuTest, DisabledWhileASurveyRuns)
{
    // With an existing file in the list, the running survey is the only reason left for the menu
    // to be disabled.
    frame->RecentFiles()->SetFiles({SavedSurvey("a.csv")});
    ShownItems();
    EXPECT_TRUE(RecentMenu()->menuAction()->isEnabled());
    StartAndIdentify();
    ShownItems();
    EXPECT_FALSE(RecentMenu()->menuAction()->isEnabled());
}

}  // namespace
