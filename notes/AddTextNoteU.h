#pragma once
// The modal editor of a text note: its text and its colour text. It makes new notes (AddNew) and edits
// existing ones (EditNote).

#include "notes/NoteEditorU.h"

#include <memory>

class TNote;

class TAddTextNote : public TNoteEditor
{
    Q_OBJECT

public:
    explicit TAddTextNote(QWidget* parent = nullptr);

    // Shows the editor empty, with the first custom colour; on save makes the note, away from the other notes
    // (NotePlaces), for the caller to list. Nothing when the editor was closed.
    virtual std::unique_ptr<TNote> AddNew(const QList<QPoint>& notePlaces);
    // Shows the editor on the given text and colour text and writes them back only when the user saved.
    void EditNote(QString& text, QString& colorText);

    QLabel* Label1;
    QPlainTextEdit* mText;
    QLabel* Label2;
    TImgButton* btnColor;

    // The memo's text with line breaks as CR LF, exactly as typed.
    QString MemoText() const { return TTaskEditor::MemoText(mText); }

protected:
    // For an editor built on this one: another size, background and title, the same parts in the same places.
    TAddTextNote(QSize clientSize, const QString& backgroundPicture, const QString& title, QWidget* parent);

    void btnSaveClick() override;
    // Gives the memo a vertical scroll bar when it shows more than eight lines, none otherwise.
    void mTextChange();

    void showEvent(QShowEvent* event) override;
};
