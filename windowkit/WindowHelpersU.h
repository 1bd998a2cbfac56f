#pragma once
// Services that every frameless window of the program shares.

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class QFont;
class QPixmap;
class QLabel;
class QTreeView;
class QWidget;
class TImgButton;

// A label of the window's own words: plain text in the given font and colour, transparent over the window's
// picture, as large as its text, at place.
QLabel* NewLabel(QWidget* parent, QPoint place, const QString& text, const QFont& font,
                 const QColor& colour = Qt::white);

// A picture button of the pictures named `picture` (also its object name), at place.
TImgButton* PictureButton(const QString& picture, QWidget* parent, const QRect& place);

// What a list window of the program is framed by: its picture over the whole client area, which drags the
// window, its title at the top left and its close button at the top right.
struct TWindowFrameParts
{
    QLabel* background;
    QLabel* caption;
    TImgButton* close;
};
TWindowFrameParts NewFrameParts(QWidget* client, const QString& picture, const QString& title);

// Gives a list of the windows the task manager's look: grey rows with grid lines, white Arial at the chosen
// text size (and following it), whole rows selected (several at once), nothing editable, fixed columns of the
// given widths. Set its model first.
void StyleTaskList(QTreeView* list, const QList<int>& columnWidths);
// The pixel size of the lists' text at the text size "Normalny".
inline constexpr int ListTextPixels = 11;

// The dark, narrow vertical scroll bar of the program's lists, as a style sheet.
QString ScrollBarStyle();

// Lets the user drag the top-level window of `background` by pressing any mouse button on it: the point
// grabbed stays under the cursor. (The task manager's MainDesignMouseDown / Move / Up.)
void AttachBackgroundDrag(QWidget* background);

// The dark panel picture over the whole of a small window's client, dragging the window by it.
QLabel* NewPanelBackground(QWidget* client);
// Gives the label the picture when it first shows: a window made at start and shown later, if ever, holds
// no decoded picture till then.
void SetPictureWhenShown(QLabel* label, const QString& picture);

// The named picture, taller by its middle third stretched when height is larger than the picture: its top
// and bottom (a title strip, the rim) stay as painted.
QPixmap StretchedPicture(const QString& picture, int height);

// A label at area showing the named picture scaled to fit it, sharp at any screen scale.
QLabel* NewPictureLabel(QWidget* parent, const QRect& area, const QString& picture);
void ShowFittedPicture(QLabel* label, const QString& picture);

// The text without the spaces, line ends and other control characters at its end.
QString WithoutTrailingBlanks(const QString& text);

// Prepares text for a word-wrapping label as wide as the label is now, measured with the label's font:
// trailing blanks and control characters go, and a word wider than the label is split by a space where it
// no longer fits. Sets the label's text and returns the number of lines (at least 1).
int WrapLabelText(QLabel* label, const QString& text);

struct TWrappedText
{
    QString text;
    int lines = 1;
};

// The rule behind WrapLabelText, for any width and any way of measuring a text in pixels, unrounded (the
// pieces of a line add up to the line only without rounding). A line is
// measured piece by piece, each new piece together with a few characters before it less their own width,
// so that kerning and combining marks at the seams count as in the whole line while the work stays linear
// in the text: zero-width or combining characters by the thousand never make it re-measure a long line.
// When widestChar (an upper bound of what one more character adds to a line) is given, a line is measured
// only once it could have grown past the width.
TWrappedText WrapText(const QString& text, int width, const std::function<qreal(const QString&)>& measure,
                      int widestChar = 0);
