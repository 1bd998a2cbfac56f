/*
 * Reads and writes the checklist note's stored text in one line order: heading, then each item's
 * tick and text. It describes a stored note by loading it into a windowless local subclass.
 */
#include "notes/CheckNoteBaseU.h"

#include "notes/NoteColorsU.h"
#include "tasks/DateTimeTextU.h"

namespace {
const QString crlf = QStringLiteral("\r\n");
}

TCheckNoteBase::TCheckNoteBase() : TNote(QString(), QString(), true) { }

void TCheckNoteBase::ReadStoredText(const QString& text)
{
    QString payload = text, ticked;
    ReadHeader(payload);
    TakeWholeLine(payload, Text);
    for (TToDoItem& item : Items) {
        TakeWholeLine(payload, ticked);
        item.Ticked = TextToBool(ticked);
        TakeWholeLine(payload, item.ItemText);
    }
}

QString TCheckNoteBase::DescribeStoredText(const QString& text)
{
    // A local note with its own empty Edit, so one can be made without a window.
    struct TStored final : TCheckNoteBase
    {
        void Edit() override { }
    } note;
    note.ReadStoredText(text);
    (void)TextToColor(note.ColorText);
    return note.GetDescription();
}

QString TCheckNoteBase::GetFileText() const
{
    // Every field is one line, whatever reached it, or the lines after it would shift.
    QString text = HeaderText(TypeTag) + crlf + FlattenLine(Text) + crlf;
    for (const TToDoItem& item : Items)
        text += BoolToText(item.Ticked) + crlf + FlattenLine(item.ItemText) + crlf;
    return text;
}

void TCheckNoteBase::SetTicked(int index, bool ticked)
{
    // index must lie in 0..5; the note is saved at once.
    Items[size_t(index)].Ticked = ticked;
    Save();
}
