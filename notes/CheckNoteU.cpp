/*
 * Ties the checklist note's stored data to its desktop window and its lazily made editor. Both
 * factories fill the note, then show the window at Left and Top with the note's heading, items and
 * colour. Edit runs the editor and then refreshes the window from whatever values it left.
 */
#include "notes/CheckNoteU.h"

#include "notes/AddCheckNoteU.h"
#include "notes/VisualCheckNoteU.h"

#include <QGuiApplication>
#include <QScreen>

TCheckNote::TCheckNote() : Window(std::make_unique<TVisualCheckNote>()) { }

TCheckNote::~TCheckNote() = default;

std::unique_ptr<TTask> TCheckNote::CreateFromText(const QString& text)
{
    std::unique_ptr<TCheckNote> note(new TCheckNote());
    note->ReadStoredText(text);
    note->Window->ShowNote(QPoint(note->Left, note->Top), note->Text, note->Items, note.get(), note->ColorText);
    return note;
}

std::unique_ptr<TCheckNote> TCheckNote::CreateNew(const QString& text, const TToDoList& items, const QString& colorText,
                                                  const QList<QPoint>& notePlaces)
{
    std::unique_ptr<TCheckNote> note(new TCheckNote());
    note->Items = items;
    // Items are set first; CreateCentered is given the window's size and the primary screen's
    // geometry to place the note away from notePlaces.
    note->CreateCentered(text, colorText, note->Window->width(), note->Window->height(),
                         QGuiApplication::primaryScreen()->geometry(), notePlaces);
    note->Window->ShowNote(QPoint(note->Left, note->Top), note->Text, note->Items, note.get(), note->ColorText);
    return note;
}

TAddCheckNote& TCheckNote::Editor()
{
    if (!editor_)
        editor_ = std::make_unique<TAddCheckNote>();
    return *editor_;
}

void TCheckNote::Edit()
{
    {
        // The lock covers only the editor's run; the window gets the values after it is released,
        // unchanged ones when the user closed without saving.
        const TVisualNote::TEditLock lock(*Window);
        Editor().EditNote(Text, Items, ColorText);
    }
    Window->SetColorText(ColorText);
    Window->ShowItems(Text, Items);
}
