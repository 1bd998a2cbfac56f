#pragma once
// The text note: free text of any number of lines, shown on the desktop in its own window.
// Stored form: the type tag, the note header (Left, Top, Width, Height, ColorText), then the text with its
// own line breaks as CR LF; nothing follows the text.

#include "notes/NoteU.h"

#include <memory>

class TAddTextNote;
class TVisualTextNote;

class TTextNote final : public TNote
{
public:
    static inline const QString TypeTag = QStringLiteral("Notatka tekstowa");

    // A note from its stored text, shown at its stored place. Throws EConvertError on a damaged header.
    static std::unique_ptr<TTask> CreateFromText(const QString& text);
    // A brand-new note, shown centred on the primary screen away from the other notes (NotePlaces); the caller
    // hands it to the task list.
    static std::unique_ptr<TTextNote> CreateNew(const QString& text, const QString& colorText,
                                                const QList<QPoint>& notePlaces);
    ~TTextNote() override;

    // "Fragment: " and the first 50 characters of the text, with "..." when there are more.
    QString GetDescription() const override;
    QString GetFileText() const override;
    // The description of a stored text note, read without a window (for the bin's list). Throws
    // EConvertError where loading the note would fail: a damaged header number or colour.
    static QString DescribeStoredText(const QString& text);
    // Runs the note's editor on its text and colour and shows what the user saved.
    void Edit() override;

    // The note's editor, made when it is first needed and kept for the note's life.
    TAddTextNote& Editor();

    std::unique_ptr<TVisualTextNote> Window;

private:
    TTextNote();

    std::unique_ptr<TAddTextNote> editor_; // destroyed before the window
};
