#pragma once
// The window of a checklist note: the heading, and six rows with fixed places, one for each item; an empty
// item hides its box and leaves its row empty. A click on a box stores the tick at once.

#include "notes/CheckNoteToDoU.h"
#include "notes/VisualNoteU.h"

#include <array>

class QLabel;
class TCheckNoteBase;
class TEwCheckBox;

class TVisualCheckNote : public TVisualNote
{
    Q_OBJECT

public:
    TVisualCheckNote();

    // Sets up the window from the note and shows it. Throws EConvertError when colorText does not read.
    void ShowNote(QPoint position, const QString& text, const TToDoList& items, TCheckNoteBase* note,
                  const QString& colorText);
    // The heading and the six rows as given; setting a tick from here stores nothing.
    void ShowItems(const QString& text, const TToDoList& items);

    QLabel* lblOpis;
    std::array<TEwCheckBox*, 6> Boxes; // cb1 to cb6

    // At the text size "Normalny"; the heading and the rows grow and shrink with the text.
    static constexpr int HeadingHeight = 16;
    static constexpr int FirstRowTop = 43;
    static constexpr int RowStep = 21;
    static constexpr int RowHeight = 19;

protected:
    void ColorChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A click of the user on box n (from 0): its new tick goes into the note and the file.
    void cb1Click(int n);
    void ApplyTextSize();
    void PlaceRows();

    TCheckNoteBase* checkNote_ = nullptr;
};
