// SPDX-License-Identifier: MIT
#include "app/controlbarlayout.h"

#include <algorithm>

// Lays out groups of controls in one or two rows, with at most one group marked as stretching.
// Arrange does the geometry without moving anything; heightForWidth takes its height and
// setGeometry applies its rectangles, so the height asked for and the placement follow the same
// rule. The index in stretching must stay in step with items, which AddGroup and takeAt see to.
ControlBarLayout::ControlBarLayout(QWidget *parent) : QLayout(parent) {}

ControlBarLayout::~ControlBarLayout()
{
    // The layout owns its items; taking index 0 until null comes back empties the list before each
    // item is deleted.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void ControlBarLayout::AddGroup(QLayout *group, bool stretches)
{
    // Gives the nested layout this one as parent, which addItem alone does not do.
    addChildLayout(group);
    // Taken before addItem appends, so the current size is the index the group is about to get. A
    // later stretching group replaces an earlier one in this role.
    if (stretches)
        stretching = int(items.size());
    addItem(group);
}

void ControlBarLayout::addItem(QLayoutItem *item)
{
    items.push_back(item);
    invalidate();
}

QLayoutItem *ControlBarLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? items[size_t(index)] : nullptr;
}

QLayoutItem *ControlBarLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem *item = items[size_t(index)];
    items.erase(items.begin() + index);
    // Removing an item shifts those behind it down by one: with stretching at 2, taking index 0
    // makes it 1, while taking index 2 leaves no stretching group.
    if (stretching == index)
        stretching = -1;
    else if (stretching > index)
        --stretching;
    invalidate();
    return item;
}

int ControlBarLayout::FixedWidth() const
{
    int width = 0;
    int groups = 0;
    for (int i = 0; i < count(); ++i) {
        if (i == stretching)
            continue;
        width += items[size_t(i)]->sizeHint().width();
        ++groups;
    }
    // Three fixed groups of 100, 80 and 120 give 300 + 2 * 12 = 324; with no groups the max keeps
    // the spacing at 0 instead of -12.
    return width + std::max(0, groups - 1) * kGroupSpacing;
}

// The height of the groups that stretch (true) or of the others (false).
int ControlBarLayout::RowHeight(bool stretches) const
{
    int height = 0;
    for (int i = 0; i < count(); ++i)
        if ((i == stretching) == stretches)
            height = std::max(height, items[size_t(i)]->sizeHint().height());
    return height;
}

ControlBarLayout::Arrangement ControlBarLayout::Arrange(const QRect &rect) const
{
    const QRect room = rect.marginsRemoved(contentsMargins());
    const QMargins margins = contentsMargins();
    Arrangement arrangement;
    arrangement.groups.resize(items.size());
    const int fixed = FixedWidth();
    const int stretchMinimum =
        stretching < 0 ? 0 : items[size_t(stretching)]->minimumSize().width();
    // The extra kGroupSpacing is the gap the stretching group adds. With 324 fixed and a minimum
    // of 200, one row needs 536 pixels inside the margins; 535 gives two rows.
    arrangement.twoRows = stretching >= 0 && fixed + kGroupSpacing + stretchMinimum > room.width();

    // The first row: every group but the stretching one at its preferred width; the room
    // left goes to the stretching group, or stays empty where it would have been.
    const int firstRowHeight =
        arrangement.twoRows ? RowHeight(false) : std::max(RowHeight(false), RowHeight(true));
    // For a room of 600 and 324 fixed, 600 - 324 - 12 leaves 264 for the stretching group.
    const int left = room.width() - fixed - (stretching >= 0 ? kGroupSpacing : 0);
    int x = room.left();
    for (int i = 0; i < count(); ++i) {
        if (i == stretching) {
            if (!arrangement.twoRows)
                arrangement.groups[size_t(i)] =
                    QRect(x, room.top(), std::max(0, left), firstRowHeight);
            x += std::max(0, left) + kGroupSpacing;
            continue;
        }
        const int width = items[size_t(i)]->sizeHint().width();
        arrangement.groups[size_t(i)] = QRect(x, room.top(), width, firstRowHeight);
        x += width + kGroupSpacing;
    }
    arrangement.height = margins.top() + firstRowHeight + margins.bottom();
    if (arrangement.twoRows) {
        const int secondRowTop = room.top() + firstRowHeight + kRowSpacing;
        arrangement.groups[size_t(stretching)] =
            QRect(room.left(), secondRowTop, room.width(), RowHeight(true));
        arrangement.height += kRowSpacing + RowHeight(true);
    }
    return arrangement;
}

QSize ControlBarLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int stretchWidth =
        stretching < 0 ? 0 : items[size_t(stretching)]->sizeHint().width() + kGroupSpacing;
    return {margins.left() + FixedWidth() + stretchWidth + margins.right(),
            margins.top() + std::max(RowHeight(false), RowHeight(true)) + margins.bottom()};
}

QSize ControlBarLayout::minimumSize() const
{
    // Two rows: the groups that do not stretch side by side, and the stretching one alone.
    const QMargins margins = contentsMargins();
    const int stretchMinimum =
        stretching < 0 ? 0 : items[size_t(stretching)]->minimumSize().width();
    return {margins.left() + std::max(FixedWidth(), stretchMinimum) + margins.right(),
            margins.top() + std::max(RowHeight(false), RowHeight(true)) + margins.bottom()};
}

int ControlBarLayout::heightForWidth(int width) const
{
    // A height of 0 will do, since Arrange takes its row heights from the size hints and not from
    // the rectangle.
    return Arrange(QRect(0, 0, width, 0)).height;
}

void ControlBarLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const Arrangement arrangement = Arrange(rect);
    for (int i = 0; i < count(); ++i)
        items[size_t(i)]->setGeometry(arrangement.groups[size_t(i)]);
}
