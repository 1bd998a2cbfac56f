/*
 * Keeps a note's place, size, colour and text, and reads and writes the header lines at the front
 * of its stored form. SetPosition and SetSize change their two fields and save at once.
 * CreateCentered starts a new note at the screen's centre and hands that point to FreeNotePlace,
 * which steps past the corners that NotePlaces gathered from the task list. ReadHeader takes the
 * lines in the order HeaderText writes them, so a header written by one reads back through the
 * other.
 */
#include "notes/NoteU.h"

#include "tasks/DateTimeTextU.h"
#include "tasks/TaskListU.h"

#include <algorithm>
#include <cstdlib>

void TNote::SetPosition(QPoint p)
{
    Left = p.x();
    Top = p.y();
    Save();
}

void TNote::SetSize(QPoint p)
{
    Width = p.x();
    Height = p.y();
    Save();
}

void TNote::CreateCentered(const QString& text, const QString& colorText, int width, int height, const QRect& screen,
                           const QList<QPoint>& notePlaces)
{
    Text = text;
    ColorText = colorText;
    // The screen's own origin counts: a primary monitor need not start at 0,0.
    const QPoint centred(screen.left() + screen.width() / 2 - width / 2,
                         screen.top() + screen.height() / 2 - height / 2);
    const QPoint place = FreeNotePlace(centred, QSize(width, height), screen, notePlaces);
    Left = place.x();
    Top = place.y();
    Width = width;
    Height = height;
}

QList<QPoint> NotePlaces(const TTaskList& tasks)
{
    QList<QPoint> places;
    for (int i = 0; i < tasks.Count(); ++i) {
        if (const auto* note = dynamic_cast<const TNote*>(tasks.Task(i)))
            places.append(QPoint(note->Left, note->Top));
    }
    return places;
}

QPoint FreeNotePlace(QPoint first, QSize size, const QRect& screen, const QList<QPoint>& taken)
{
    const auto isTaken = [&taken](QPoint place) {
        return std::any_of(taken.begin(), taken.end(), [place](QPoint corner) {
            // A corner blocks only when it is near on both axes: one 40 pixels right and 10 down
            // does not.
            return std::abs(corner.x() - place.x()) < NewNoteStep && std::abs(corner.y() - place.y()) < NewNoteStep;
        });
    };
    const QPoint step(NewNoteStep, NewNoteStep);
    QPoint place = first;
    // A taken corner blocks at most two places of the row, and the row starts again once.
    for (qsizetype tries = 2 * taken.size() + 2; tries > 0; --tries) {
        if (!isTaken(place))
            return place;
        place += step;
        // right() + 1 is the first column past the screen: on a screen from 0 to 1919, a 200-wide
        // note at x 1740 would end at 1940, so the walk goes back to the screen's top left plus
        // one step.
        if (place.x() + size.width() > screen.right() + 1 || place.y() + size.height() > screen.bottom() + 1)
            place = screen.topLeft() + step;
    }
    // With an empty list there are two tries, and the first returns first.
    return first;
}

void TNote::ReadHeader(QString& payload)
{
    QString line;
    // The first line is the type tag; it is read and dropped.
    TakeLine(payload, line);
    int* const numbers[] = {&Left, &Top, &Width, &Height};
    for (int* number : numbers) {
        TakeLine(payload, line);
        *number = TextToInt(line);
    }
    TakeLine(payload, ColorText);
}

QString TNote::HeaderText(const QString& tag) const
{
    return QStringList {
        tag, QString::number(Left), QString::number(Top), QString::number(Width), QString::number(Height), ColorText}
        .join(QLatin1String("\r\n"));
}

QString TextFragment(const QString& text, int length)
{
    if (text.size() <= length)
        return text;
    // With length 50 and a high surrogate at index 49, 49 characters are kept, then "...". Length
    // must be at least one here.
    const qsizetype cut = text[length - 1].isHighSurrogate() ? length - 1 : length;
    return text.left(cut) + QStringLiteral("...");
}
