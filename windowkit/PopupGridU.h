#pragma once
// Where windows that come up on their own (reminder pop-ups, the countdown) stand when several are up at
// once: side by side in rows, in cells of the window's size over the screen's free area, so that none
// hides another.

#include <QList>
#include <QRect>

struct TPopupGrid
{
    QRect area;
    QSize cell;
    int columns = 1;
    int rows = 1;

    int Count() const { return columns * rows; }
    // The place of a window in the cell of that index, counted row by row from the top left.
    QRect Cell(int index) const;
    // The cell in the middle of the grid: a window there stands in the middle of the area.
    int CentreCell() const;
};

// As many cells of the window's size, Gap pixels apart, as the area holds (at least one), the whole block
// centred in the area.
TPopupGrid PopupGrid(const QRect& area, QSize window);

// The first cell of a run of count cells, row by row, that lies as evenly as the grid allows around its
// centre cell: one window stands in the middle, three side by side across it.
int CentredRunStart(const TPopupGrid& grid, int count);

// The first cell from start on, going round to the first cell after the last, whose window would overlap
// none of the windows at taken (Gap apart); -1 when every cell is taken.
int FreeCell(const TPopupGrid& grid, int start, const QList<QRect>& taken);

inline constexpr int PopupGap = 8;
