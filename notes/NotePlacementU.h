#pragma once
// Where a note window stands among the screens. A note is dragged by its pin bar, so the pin bar must be
// within reach: a window with a corner on a screen but its bar off every screen could never be moved back.
// Stored places are in screen pixels, the same at every scale, while windows are placed in Qt's scaled
// (logical) coordinates.

#include <QList>
#include <QPoint>
#include <QRect>

// The strip of a note window at `window` by which it is dragged.
QRect PinBar(const QRect& window);
// Whether a piece of the pin bar wide enough to take hold of (40 pixels, or the whole bar when narrower) and
// at least half its height lies within one of the screen areas.
bool PinBarReachable(const QRect& window, const QList<QRect>& screens);
// Where a window at `window` goes: where it is while its pin bar is reachable, else the least move that
// puts it inside the screen area nearest to its pin bar (its top-left corner when it is larger).
QPoint ReachablePlace(const QRect& window, const QList<QRect>& screens);

// The areas of every screen that windows may use (without panels), in logical coordinates.
QList<QRect> AvailableScreenAreas();

// A stored place (screen pixels) in logical coordinates, and back, by the scale of the screen it lies on.
QPoint LogicalFromScreenPixels(QPoint stored);
QPoint ScreenPixelsFromLogical(QPoint logical);

// Moves every note window whose pin bar is out of reach of the screens just inside the nearest one. The
// stored places stay: when the screens come back, so does the layout at the next start.
void KeepNotesReachable(const QList<QRect>& screens);

// From the first call on, KeepNotesReachable runs whenever a screen is removed or its available area
// changes (a monitor unplugged, a resolution changed).
void WatchScreensForNotes();
