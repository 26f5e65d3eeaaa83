// SPDX-License-Identifier: MIT
#include "app/recentfiles.h"

#include <QDir>

#include <algorithm>

namespace {

// One spelling per file, so that "a/./b.csv" and "a/b.csv" are one entry.
QString Normalised(const QString &file) { return QDir::cleanPath(file); }

// Paths longer than this are shortened in the middle, keeping the file name.
constexpr int kLongestShownPath = 70;

}  // namespace

RecentFiles::RecentFiles(const QStringList &stored)
{
    for (const QString &file : stored) {
        const QString normalised = Normalised(file);
        if (QDir::isAbsolutePath(file) && !files.contains(normalised) && files.size() < kMaxFiles)
            files.append(normalised);
    }
}

void RecentFiles::Add(const QString &file)
{
    if (!QDir::isAbsolutePath(file))
        return;
    const QString normalised = Normalised(file);
    files.removeAll(normalised);
    files.prepend(normalised);
    while (files.size() > kMaxFiles)
        files.removeLast();
}

void RecentFiles::DropMissing(const std::function<bool(const QString &)> &exists)
{
    files.removeIf([&](const QString &file) { return !exists(file); });
}

QString RecentFileMenuText(int index, const QString &file)
{
    QString shown = QDir::toNativeSeparators(file);
    if (shown.size() > kLongestShownPath) {
        const QString name = shown.mid(shown.lastIndexOf(QDir::separator()) + 1);
        const int head = std::max(3, kLongestShownPath - int(name.size()) - 4);
        shown = shown.left(head) + "..." + QDir::separator() + name;
        if (shown.size() > kLongestShownPath + 4)
            shown = "..." + shown.right(kLongestShownPath);
    }
    shown.replace('&', "&&");
    // Items 1 to 9 get their digit as the mnemonic.
    const QString number = QString::number(index + 1);
    return (index < 9 ? "&" + number : number) + " " + shown;
}
