// SPDX-License-Identifier: MIT
// The workspace: how the user left the window (its place and size, the split between the
// survey view and the log, the control bar's Step, Av/Pk Window and channel range, the
// antenna shown, whether the History pane is shown) and the recently used survey files. Kept
// in the same per-user settings as the program's settings, in a group of its own
// ("Workspace"), so the "Settings" group keeps exactly its three values. Every value read
// back is checked: one that is missing or out of its range keeps its default.
#pragma once

#include "core/sessiontypes.h"

#include <QList>
#include <QRect>
#include <QStringList>

struct Workspace {
    // The window's normal place and size; empty when unknown.
    QRect windowGeometry;
    bool windowMaximized = false;
    // The heights of the survey view and of the log; empty when unknown.
    QList<int> splitterSizes;
    int step = 1;
    int windowSize = kDefaultWindowSize;
    int selectedAntenna = kAllAntennae;
    int rangeFirst = kFirstChannel;
    int rangeLast = kLastChannel;
    // Most recent first (RecentFiles keeps the list in order).
    QStringList recentFiles;

    // Whether View > History shows the History pane; hidden by default.
    bool HistoryVisible() const { return historyVisible; }
    void SetHistoryVisible(bool visible) { historyVisible = visible; }

    bool operator==(const Workspace &) const = default;

private:
    bool historyVisible = false;
};

// The largest step that still moves the sweep to another channel.
inline constexpr int kMaxStep = kLastChannel - kFirstChannel;

// Reads the workspace; values that are missing or unreadable keep their defaults.
Workspace ReadWorkspace();
// Writes every value of the workspace.
void WriteWorkspace(const Workspace &workspace);

// True when the geometry lies wholly on one of the screens' areas, so that a window placed
// there can be seen and grabbed.
bool FitsAScreen(const QRect &geometry, const QList<QRect> &screenAreas);
// The available areas of the screens attached now.
QList<QRect> AvailableScreenAreas();
