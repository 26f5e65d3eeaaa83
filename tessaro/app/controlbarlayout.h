// SPDX-License-Identifier: MIT
// How the control bar places its groups of controls (Start and Reset, the channel range,
// Step, Av/Pk Window): in one row while the group that stretches (the range, with its
// slider) keeps its minimum width beside the others, else in two rows, the stretching group
// alone on the second at the bar's full width. Nothing overlaps or is cut at any width the
// groups fit in side by side (the main window's minimum keeps it there).
#pragma once

#include <QLayout>

#include <vector>

class ControlBarLayout : public QLayout {
public:
    static constexpr int kGroupSpacing = 12;
    static constexpr int kRowSpacing = 2;

    explicit ControlBarLayout(QWidget *parent = nullptr);
    ~ControlBarLayout() override;

    // Groups from left to right; the one that stretches takes the room the others leave.
    void AddGroup(QLayout *group, bool stretches = false);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return int(items.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Arrangement {
        std::vector<QRect> groups;  // in the order they were added
        int height = 0;
        bool twoRows = false;
    };
    Arrangement Arrange(const QRect &rect) const;
    // The widths of the groups that do not stretch, with the spacing between them.
    int FixedWidth() const;
    int RowHeight(bool stretching) const;

    std::vector<QLayoutItem *> items;
    int stretching = -1;
};
