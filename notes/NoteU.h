#pragma once
// The base of the three note kinds: a task shown as a window on the desktop, which remembers where that
// window stands, how large it is, its colour and its main text.

#include "tasks/TaskU.h"

#include <QPoint>
#include <QRect>

class TNote : public TTask
{
public:
    // Moves and resizes report here when they end; each rewrites the note's file at once.
    void SetPosition(QPoint p);
    void SetSize(QPoint p);

    int Left = 0;
    int Top = 0;
    QString ColorText; // colour text, checked only when a window shows it
    QString Text; // may hold line breaks as CR LF
    int Width = 0;
    int Height = 0;

protected:
    using TTask::TTask;

    // A brand-new note of the given size, centred on the screen whose geometry is given (the primary one).
    void CreateCentered(const QString& text, const QString& colorText, int width, int height, const QRect& screen);

    // Takes the six header lines (type tag, Left, Top, Width, Height, ColorText) off the front of a stored
    // text and leaves the rest in payload. Throws EConvertError on a number that does not read.
    void ReadHeader(QString& payload);
    // The same six lines as stored, joined with CR LF, without a line end after the colour.
    QString HeaderText(const QString& tag) const;
};

// Text when it has at most length characters, otherwise its first length characters and "..." (never half
// of a character that takes two code units). Line breaks count as characters.
QString TextFragment(const QString& text, int length);
