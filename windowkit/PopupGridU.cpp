/*
 * Lays windows out in a grid over an area. PopupGrid sizes the grid, Cell turns an index into a
 * place, and CentredRunStart and FreeCell choose indexes. Callers first build a grid, then pick a
 * start cell, then look for a free cell from it.
 */
#include "windowkit/PopupGridU.h"

#include <algorithm>

QRect TPopupGrid::Cell(int index) const
{
    // n cells with gaps between them span n * width + (n - 1) * gap; with 3 columns of 300 and a
    // gap of 8 that is 916.
    const int blockWidth = columns * cell.width() + (columns - 1) * PopupGap;
    const int blockHeight = rows * cell.height() + (rows - 1) * PopupGap;
    // A window larger than the area starts at its top left rather than beyond it.
    const QPoint origin(area.left() + std::max(0, (area.width() - blockWidth) / 2),
                        area.top() + std::max(0, (area.height() - blockHeight) / 2));
    // Indexes run row by row: in 3 columns, index 4 is column 1 of row 1.
    const int column = index % columns, row = index / columns;
    return {origin + QPoint(column * (cell.width() + PopupGap), row * (cell.height() + PopupGap)), cell};
}

int TPopupGrid::CentreCell() const
{
    // Integer halving picks the upper-left middle for even counts: 3 x 3 gives cell 4, while 2
    // rows by 3 columns give cell 1.
    return (rows - 1) / 2 * columns + (columns - 1) / 2;
}

TPopupGrid PopupGrid(const QRect& area, QSize window)
{
    TPopupGrid grid;
    grid.area = area;
    grid.cell = window;
    // n cells fit when n * (w + gap) <= width + gap, so the area gets one gap added; 1000 / 300
    // gives (1008) / 308 = 3 columns. The inner max guards a zero-sized window, the outer one
    // keeps at least one cell.
    grid.columns = std::max(1, (area.width() + PopupGap) / std::max(1, window.width() + PopupGap));
    grid.rows = std::max(1, (area.height() + PopupGap) / std::max(1, window.height() + PopupGap));
    return grid;
}

int CentredRunStart(const TPopupGrid& grid, int count)
{
    // In a 3 x 3 grid, three windows start at 4 - 1 = 3 and fill the middle row. The clamp keeps
    // the run inside the grid when count exceeds what fits around the centre.
    return std::clamp(grid.CentreCell() - (count - 1) / 2, 0, std::max(0, grid.Count() - count));
}

int FreeCell(const TPopupGrid& grid, int start, const QList<QRect>& taken)
{
    for (int step = 0; step < grid.Count(); ++step) {
        // A negative start counts as 0, and the modulo wraps past the last cell to the first.
        const int index = (std::max(0, start) + step) % grid.Count();
        // Each cell is widened by half a gap on every side, so a window closer than the gap to a
        // taken one counts as overlapping it.
        const QRect room = grid.Cell(index).adjusted(-PopupGap / 2, -PopupGap / 2, PopupGap / 2, PopupGap / 2);
        if (std::none_of(taken.cbegin(), taken.cend(), [&](const QRect& other) { return other.intersects(room); }))
            return index;
    }
    return -1;
}
