// SPDX-License-Identifier: MIT
#include "app/recentfilesmenu.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

RecentFilesMenu::RecentFilesMenu(QMenu *fileMenu, QObject *parent)
    : QObject(parent),
      menu(fileMenu->addMenu("Recent &Files"))
{
    menu->menuAction()->setStatusTip("Open a survey file opened or saved recently");
    // The File menu has to trigger this too: a disabled submenu cannot be opened, so its own
    // aboutToShow could not bring its enabled state up to date.
    connect(fileMenu, &QMenu::aboutToShow, this, &RecentFilesMenu::Refresh);
    connect(menu, &QMenu::aboutToShow, this, &RecentFilesMenu::Refresh);
    Refresh();
}

void RecentFilesMenu::SetFiles(const QStringList &files)
{
    recent = RecentFiles(files);
    Refresh();
}

void RecentFilesMenu::Add(const QString &file)
{
    // RecentFiles::Add ignores relative paths, so the path is first made absolute against the
    // current directory.
    recent.Add(QFileInfo(file).absoluteFilePath());
    Refresh();
}

void RecentFilesMenu::SetAllowed(bool isAllowed)
{
    allowed = isAllowed;
    UpdateEnabled();
}

void RecentFilesMenu::Refresh()
{
    recent.DropMissing([](const QString &file) { return QFileInfo(file).isFile(); });
    // The item being chosen may be the one that leads here (a file opened becomes the most
    // recent): the old items go once its signal is over.
    for (QAction *old : menu->actions()) {
        // Taken out at once because the deletion is deferred; otherwise the old items would stand
        // beside the new ones until then.
        menu->removeAction(old);
        old->deleteLater();
    }
    const QStringList &files = recent.Files();
    for (int index = 0; index < files.size(); ++index) {
        const QString file = files[index];
        QAction *item = menu->addAction(RecentFileMenuText(index, file));
        item->setStatusTip(file);
        item->setData(file);
        // The path is captured by value, since the list may be reordered or rebuilt while the
        // signal is being handled.
        connect(item, &QAction::triggered, this, [this, file] { emit fileChosen(file); });
    }
    UpdateEnabled();
}

void RecentFilesMenu::UpdateEnabled()
{
    menu->menuAction()->setEnabled(allowed && !recent.IsEmpty());
}
