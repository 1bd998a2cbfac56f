#pragma once
// What a checklist note and its editor pass between them besides the heading: six items in fixed rows.

#include <QString>

#include <array>

struct TToDoItem
{
    QString ItemText; // one line; an item with an empty text is not shown
    bool Ticked = false;
};

// Exactly six items; the empty ones may lie anywhere among them and keep their rows.
using TToDoList = std::array<TToDoItem, 6>;

// The text of a one-line field with each line break (CR LF, CR, LF, U+2028, U+2029) turned into one space,
// so that it can never spill into the next line of a stored file.
QString FlattenLine(QString text);
