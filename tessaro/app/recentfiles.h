// SPDX-License-Identifier: MIT
// The list behind File > Recent Files: the survey files last opened or saved, most recent
// first, each once, at most eight. Files that no longer exist are dropped when the menu is
// about to show them.
#pragma once

#include <QStringList>

#include <functional>

class RecentFiles {
public:
    static constexpr int kMaxFiles = 8;

    RecentFiles() = default;
    // A list as stored: entries that are not absolute paths and repeats go, and only the first
    // kMaxFiles stay.
    explicit RecentFiles(const QStringList &files);

    // The file (an absolute path) becomes the most recent; an earlier entry of the same file goes.
    void Add(const QString &file);
    // Drops the files for which exists is false.
    void DropMissing(const std::function<bool(const QString &)> &exists);

    const QStringList &Files() const { return files; }
    bool IsEmpty() const { return files.isEmpty(); }

private:
    QStringList files;
};

// The text of the menu item for the file at index (0 for the most recent): its number as
// the mnemonic, then the path, shortened in the middle when it is long. Ampersands in the
// path are doubled so that they show as they are.
QString RecentFileMenuText(int index, const QString &file);
