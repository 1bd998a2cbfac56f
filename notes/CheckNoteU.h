#pragma once
// The checklist note: a heading and six items with ticks, shown on the desktop in its own window. A tick
// is stored the moment the user clicks it.

#include "notes/CheckNoteBaseU.h"

#include <memory>

class TAddCheckNote;
class TVisualCheckNote;

class TCheckNote final : public TCheckNoteBase
{
public:
    // A note from its stored text, shown at its stored place. Throws EConvertError on a damaged header,
    // tick or colour.
    static std::unique_ptr<TTask> CreateFromText(const QString& text);
    // A brand-new note, shown centred on the primary screen; the caller hands it to the task list.
    static std::unique_ptr<TCheckNote> CreateNew(const QString& text, const TToDoList& items, const QString& colorText,
                                                 const QList<QPoint>& notePlaces);
    ~TCheckNote() override;

    // Runs the note's editor on its heading, items and colour and shows what the user saved.
    void Edit() override;

    // The note's editor, made when it is first needed and kept for the note's life.
    TAddCheckNote& Editor();

    std::unique_ptr<TVisualCheckNote> Window;

private:
    TCheckNote();

    std::unique_ptr<TAddCheckNote> editor_; // destroyed before the window
};
