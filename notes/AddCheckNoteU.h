#pragma once
// The modal editor of a checklist note: the heading, six items with their ticks, and the colour. Enter in
// the heading or an item saves. A line break pasted into the heading or an item becomes a space.

#include "notes/CheckNoteToDoU.h"
#include "notes/NoteEditorU.h"

#include <array>
#include <memory>

class TCheckNote;
class TEwCheckBox;

class TAddCheckNote : public TNoteEditor
{
    Q_OBJECT

public:
    explicit TAddCheckNote(QWidget* parent = nullptr);

    // Shows the editor empty, with the first custom colour; on save makes the note, away from the other notes
    // (NotePlaces), for the caller to list. Nothing when the editor was closed.
    std::unique_ptr<TCheckNote> AddNew(const QList<QPoint>& notePlaces);
    // Shows the editor on a note's values and writes them back only when the user saved.
    void EditNote(QString& text, TToDoList& items, QString& colorText);

    QLabel* Label5;
    QLineEdit* edtOpis;
    QLabel* Label6;
    std::array<TEwCheckBox*, 6> Boxes; // cb1 to cb6
    std::array<QLineEdit*, 6> ItemFields; // edt1 to edt6
    QLabel* Label4;
    TImgButton* btnBrowse;

protected:
    void btnSaveClick() override;

private:
    QString Heading() const;
    TToDoList Items() const;
};
