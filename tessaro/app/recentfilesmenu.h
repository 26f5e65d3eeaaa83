// SPDX-License-Identifier: MIT
// File > Recent Files: a submenu with one item per recent survey file. Each time the File
// menu or the submenu opens, files that no longer exist are dropped and the items are made
// again; the submenu is disabled while it is empty or while files may not be opened.
// Choosing an item emits fileChosen; the main window opens the file as File > Open does.
#pragma once

#include "app/recentfiles.h"

#include <QObject>

class QMenu;

class RecentFilesMenu : public QObject {
    Q_OBJECT
public:
    // Adds the submenu "Recent &Files" at the end of fileMenu.
    RecentFilesMenu(QMenu *fileMenu, QObject *parent = nullptr);

    QMenu *Menu() const { return menu; }
    const QStringList &Files() const { return recent.Files(); }
    void SetFiles(const QStringList &files);
    // A file opened or saved becomes the most recent.
    void Add(const QString &file);
    // Whether a file may be opened now (the File > Open rule).
    void SetAllowed(bool allowed);
    // Drops the missing files and makes the items again.
    void Refresh();

signals:
    void fileChosen(const QString &file);

private:
    void UpdateEnabled();

    QMenu *menu;
    RecentFiles recent;
    bool allowed = true;
};
