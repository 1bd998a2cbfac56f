#pragma once
// Services that every frameless window of the program shares.

#include <QPoint>
#include <QString>

class QLabel;
class QWidget;

// Lets the user drag the top-level window of `background` by pressing any mouse button on it: the point
// grabbed stays under the cursor. (The task manager's MainDesignMouseDown / Move / Up.)
void AttachBackgroundDrag(QWidget* background);

// Prepares text for a word-wrapping label as wide as the label is now, measured with the label's font:
// trailing blanks and control characters go, and a word wider than the label is split by a space where it
// no longer fits. Sets the label's text and returns the number of lines (at least 1).
int WrapLabelText(QLabel* label, const QString& text);
