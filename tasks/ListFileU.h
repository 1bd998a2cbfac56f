#pragma once
// Reading the list file "list.dat": the number of tasks on its first line, then one task file name a line.
// The store always writes it so; what is read is whatever names are there, whatever the count, the line
// ends or the encoding say, so that one damaged line never costs the other tasks.

#include <QByteArray>
#include <QStringList>

struct TListFile
{
    QStringList Names; // the task file names, in the list's order, each once
    QStringList Problems; // what does not fit the list's form, one text each, for the load message: the first few
    int ProblemCount = 0; // all of them
    bool Readable = true; // false when no line of it reads as a count or a name: it holds nothing usable
};

// The list keeps the texts of this many problems and counts the rest.
constexpr int NamedListProblems = 5;

// Reads UTF-8 (or Windows-1250) and UTF-16 (by its byte order mark or its zero bytes), with lines ending in
// CR LF, LF or CR.
TListFile ReadListFile(const QByteArray& bytes);
