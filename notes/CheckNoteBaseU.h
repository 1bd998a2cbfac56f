#pragma once
// A checklist note without its window: a one-line heading and six items, with its stored form. It waits
// for nothing: Fired is always set and it has no date or time.
//
// Stored form: the type tag, the note header (Left, Top, Width, Height, ColorText), the heading, then for
// each of the six items its tick ("-1" or "0") and its text; every line, the last included, ends in CR LF.

#include "notes/CheckNoteToDoU.h"
#include "notes/NoteU.h"

class TCheckNoteBase : public TNote
{
public:
    static inline const QString TypeTag = QStringLiteral("Notatka z listą zadań");

    // The heading.
    QString GetDescription() const override { return Text; }
    QString GetFileText() const override;
    // The description of a stored checklist note, read without a window (for the bin's list). Throws EConvertError
    // where loading the note would fail: a damaged number, switch or colour.
    static QString DescribeStoredText(const QString& text);

    // The user ticked or unticked item index (from 0): the file is rewritten at once; the row in the task
    // list shows nothing of it.
    void SetTicked(int index, bool ticked);

    TToDoList Items;

protected:
    TCheckNoteBase();

    // Reads the whole stored text. Throws EConvertError on a damaged header number or tick, or a missing tick.
    void ReadStoredText(const QString& text);
};
