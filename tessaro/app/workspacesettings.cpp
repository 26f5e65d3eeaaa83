// SPDX-License-Identifier: MIT
#include "app/workspacesettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <optional>

namespace {

// Stores the workspace in its own group of the user's settings file and reads it back with every
// value checked. The Read helpers return nothing usable for a missing or bad entry, and
// ReadWorkspace then puts the default in its place, so one bad entry does not spoil the others.
// Whether a stored geometry fits the screens is not decided while reading; FitsAScreen answers
// that from a list of areas, such as the one AvailableScreenAreas returns.
constexpr char kGroup[] = "Workspace";
// Heights above this are not a screen's; the value was not written by the program.
constexpr int kLargestPaneSize = 100000;

// The per-user settings file of the program with the workspace group open.
class WorkspaceGroup {
public:
    WorkspaceGroup() : settings(QSettings::NativeFormat, QSettings::UserScope, "Penholt", "Tessaro")
    {
        // The group stays open for the object's lifetime, so keys used through the arrow operator
        // are relative to it.
        settings.beginGroup(kGroup);
    }
    QSettings *operator->() { return &settings; }

private:
    QSettings settings;
};

std::optional<int> ReadInt(WorkspaceGroup &group, const char *key, int lowest, int highest)
{
    // A missing key gives an invalid variant, whose conversion fails, so it is treated like text
    // that is not a number.
    bool ok = false;
    const int value = group->value(key).toInt(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// Only "true" and "false" (as the settings file writes them) count.
std::optional<bool> ReadBool(WorkspaceGroup &group, const char *key)
{
    const QVariant value = group->value(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed().toLower();
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

QList<int> ReadSplitterSizes(WorkspaceGroup &group)
{
    // An unquoted comma in the file makes a list, so "500, 140" arrives as two texts, while "500"
    // alone arrives as one and is refused.
    const QStringList texts = group->value("SplitterSizes").toStringList();
    if (texts.size() != 2)
        return {};
    QList<int> sizes;
    int total = 0;
    for (const QString &text : texts) {
        bool ok = false;
        const int size = text.trimmed().toInt(&ok);
        if (!ok || size < 0 || size > kLargestPaneSize)
            return {};
        sizes.append(size);
        // With two sizes of at most 100000 each, the sum cannot overflow.
        total += size;
    }
    return total > 0 ? sizes : QList<int>();
}

QStringList ReadRecentFiles(WorkspaceGroup &group)
{
    QStringList files;
    for (const QString &file : group->value("RecentFiles").toStringList())
        if (!file.isEmpty())
            files.append(file);
    return files;
}

}  // namespace

Workspace ReadWorkspace()
{
    WorkspaceGroup group;
    Workspace workspace;
    const QRect geometry = group->value("WindowGeometry").toRect();
    if (geometry.isValid())
        workspace.windowGeometry = geometry;
    workspace.windowMaximized = ReadBool(group, "WindowMaximized").value_or(false);
    workspace.splitterSizes = ReadSplitterSizes(group);
    workspace.step = ReadInt(group, "Step", 1, kMaxStep).value_or(1);
    workspace.windowSize =
        ReadInt(group, "WindowSize", kMinWindowSize, kMaxWindowSize).value_or(kDefaultWindowSize);
    // The value for all antennae is the lowest one accepted, so a stored "all" is read as a proper
    // value and not as an error.
    workspace.selectedAntenna =
        ReadInt(group, "Antenna", kAllAntennae, kElementCount - 1).value_or(kAllAntennae);
    // The range is taken only as a pair that makes sense together.
    const auto first = ReadInt(group, "RangeFirst", kFirstChannel, kLastChannel);
    // With only one end stored, or with 150 before 100, neither is taken and both defaults stay.
    const auto last = ReadInt(group, "RangeLast", kFirstChannel, kLastChannel);
    if (first && last && *first <= *last) {
        workspace.rangeFirst = *first;
        workspace.rangeLast = *last;
    }
    workspace.SetHistoryVisible(ReadBool(group, "HistoryVisible").value_or(false));
    workspace.recentFiles = ReadRecentFiles(group);
    return workspace;
}

void WriteWorkspace(const Workspace &workspace)
{
    WorkspaceGroup group;
    // An invalid geometry is skipped, not cleared, so one stored earlier remains in the file. The
    // same holds for splitter sizes that are not a pair.
    if (workspace.windowGeometry.isValid())
        group->setValue("WindowGeometry", workspace.windowGeometry);
    group->setValue("WindowMaximized", workspace.windowMaximized);
    if (workspace.splitterSizes.size() == 2)
        group->setValue("SplitterSizes",
                        QStringList{QString::number(workspace.splitterSizes[0]),
                                    QString::number(workspace.splitterSizes[1])});
    group->setValue("Step", workspace.step);
    group->setValue("WindowSize", workspace.windowSize);
    group->setValue("Antenna", workspace.selectedAntenna);
    group->setValue("RangeFirst", workspace.rangeFirst);
    group->setValue("RangeLast", workspace.rangeLast);
    group->setValue("HistoryVisible", workspace.HistoryVisible());
    group->setValue("RecentFiles", workspace.recentFiles);
    // Writes the changes out at once instead of leaving it to a later moment.
    group->sync();
}

bool FitsAScreen(const QRect &geometry, const QList<QRect> &screenAreas)
{
    if (!geometry.isValid())
        return false;
    for (const QRect &area : screenAreas)
        if (area.contains(geometry))
            return true;
    return false;
}

QList<QRect> AvailableScreenAreas()
{
    QList<QRect> areas;
    // The available geometry leaves out space reserved by the desktop, such as a task bar. The
    // screen list needs a running QGuiApplication.
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}
