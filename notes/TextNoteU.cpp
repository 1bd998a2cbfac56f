/*
 * Builds text notes from their stored form or from new input, writes them back and describes them
 * for lists. Each note owns its window from construction. CreateFromText reads the header and
 * keeps everything after it as the text, while CreateNew takes the window's size as the note's own
 * before placing it. Edit runs the editor while the window's close and edit buttons are disabled,
 * then hands the new colour and text to the window and lays the text out again.
 */
#include "notes/TextNoteU.h"

#include "notes/AddTextNoteU.h"
#include "notes/NoteColorsU.h"
#include "notes/VisualTextNoteU.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// Shared by GetDescription and DescribeStoredText, so a stored note and a loaded one show the same
// fragment.
constexpr int descriptionLength = 50;

QString Fragment(const QString& text)
{
    return QStringLiteral("Fragment: ") + TextFragment(text, descriptionLength);
}
}

TTextNote::TTextNote() : TNote(QString(), QString(), true), Window(std::make_unique<TVisualTextNote>()) { }

TTextNote::~TTextNote() = default;

std::unique_ptr<TTask> TTextNote::CreateFromText(const QString& text)
{
    // Plain new, as the constructor is private to make_unique.
    std::unique_ptr<TTextNote> note(new TTextNote());
    QString payload = text;
    note->ReadHeader(payload);
    note->Text = payload;
    note->Window->ShowNote(QPoint(note->Left, note->Top), note->Text, note.get(), note->ColorText);
    return note;
}

std::unique_ptr<TTextNote> TTextNote::CreateNew(const QString& text, const QString& colorText,
                                                const QList<QPoint>& notePlaces)
{
    std::unique_ptr<TTextNote> note(new TTextNote());
    // The window's size after construction becomes the note's stored width and height.
    note->CreateCentered(text, colorText, note->Window->width(), note->Window->height(),
                         QGuiApplication::primaryScreen()->geometry(), notePlaces);
    note->Window->ShowNote(QPoint(note->Left, note->Top), note->Text, note.get(), note->ColorText);
    return note;
}

QString TTextNote::GetDescription() const
{
    return Fragment(Text);
}

QString TTextNote::DescribeStoredText(const QString& text)
{
    // The header alone, as a note without a window reads it.
    struct THeader final : TNote
    {
        THeader() : TNote(QString(), QString(), true) { }
        using TNote::ReadHeader;
        QString GetDescription() const override { return Fragment(Text); }
        QString GetFileText() const override { return HeaderText(TypeTag); }
        void Edit() override { }
    } note;
    QString payload = text;
    note.ReadHeader(payload);
    (void)TextToColor(note.ColorText);
    return Fragment(payload);
}

QString TTextNote::GetFileText() const
{
    // HeaderText ends without a line end, so one goes between the colour and the text.
    return HeaderText(TypeTag) + QLatin1String("\r\n") + Text;
}

TAddTextNote& TTextNote::Editor()
{
    if (!editor_)
        editor_ = std::make_unique<TAddTextNote>();
    return *editor_;
}

void TTextNote::Edit()
{
    {
        // The lock's scope ends before the window is updated, and its destructor enables the
        // buttons again even when the editor throws.
        const TVisualNote::TEditLock lock(*Window);
        Editor().EditNote(Text, ColorText);
    }
    Window->SetColorText(ColorText);
    Window->FullText = Text;
    Window->LayoutText();
}
