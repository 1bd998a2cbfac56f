#pragma once
// The base of the three note kinds: a task shown as a window on the desktop, which remembers where that
// window stands, how large it is, its colour and its main text.

#include "tasks/TaskU.h"

#include <QList>
#include <QPoint>
#include <QRect>

class TTaskList;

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

    // A brand-new note of the given size, centred on the screen whose geometry is given (the primary one), or
    // at the next free place from there (FreeNotePlace) when another note stands there (notePlaces: the
    // top-left corners of the other notes, see NotePlaces).
    void CreateCentered(const QString& text, const QString& colorText, int width, int height, const QRect& screen,
                        const QList<QPoint>& notePlaces);

    // Takes the six header lines (type tag, Left, Top, Width, Height, ColorText) off the front of a stored
    // text and leaves the rest in payload. Throws EConvertError on a number that does not read.
    void ReadHeader(QString& payload);
    // The same six lines as stored, joined with CR LF, without a line end after the colour.
    QString HeaderText(const QString& tag) const;
};

// The top-left corners of the notes of the list, where a new note should not stand.
QList<QPoint> NotePlaces(const TTaskList& tasks);

// How far apart (right and down) new notes stand when the first place is taken.
constexpr int NewNoteStep = 30;

// Where a new note of the given size goes: at first, unless another note stands there (its top-left corner
// less than NewNoteStep away in both directions); then NewNoteStep pixels right and down, and so on,
// starting again a step in from the screen's top left where the note would reach past the screen's right or
// bottom edge. Where no such place is free, at first.
QPoint FreeNotePlace(QPoint first, QSize size, const QRect& screen, const QList<QPoint>& taken);

// Text when it has at most length characters, otherwise its first length characters and "..." (never half
// of a character that takes two code units). Line breaks count as characters.
QString TextFragment(const QString& text, int length);
