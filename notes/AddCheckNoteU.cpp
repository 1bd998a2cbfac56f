/*
 * Builds the checklist note's editor and moves values between its fields and a note. The
 * constructor lays out the heading, six rows of tick box and text field, and the colour row.
 * AddNew and EditNote run the dialog modally and read the fields back only after a save. Heading
 * and Items flatten every line break on the way out.
 */
#include "notes/AddCheckNoteU.h"

#include "notes/CheckNoteU.h"
#include "windowkit/EwCheckBoxU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/ThemeU.h"
#include "windowkit/WindowHelpersU.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {
// A frameless one-line field placed on the parent.
QLineEdit* NewField(QWidget* parent, const QRect& place)
{
    auto* field = new QLineEdit(parent);
    field->setGeometry(place);
    field->setFrame(false);
    return field;
}
}

TAddCheckNote::TAddCheckNote(QWidget* parent)
    : TNoteEditor(QSize(252, 261), QStringLiteral("addchecknote_background"), QStringLiteral("Notatka z listą zadań"),
                  236, parent)
{
    const QFont font = ArialFont(11);
    Label5 = NewLabel(Client(), {4, 26}, QStringLiteral("Krótki opis:"), font);
    edtOpis = NewField(Client(), {61, 25, 185, 19});
    SaveOnEnter(edtOpis);
    Label6 = NewLabel(Client(), {4, 53}, QStringLiteral("Zadania (niepotrzebne pozostaw puste):"), font);
    // One row per item, 21 pixels apart, with the box one pixel below its field: row 0 puts the
    // box at y 73 and the field at 72, row 5 at 178 and 177.
    for (int n = 0; n < int(Boxes.size()); ++n) {
        auto* box = new TEwCheckBox(QString(), Client());
        box->setObjectName(QStringLiteral("cb%1").arg(n + 1));
        box->setGeometry(3, 73 + 21 * n, 22, 19);
        Boxes[size_t(n)] = box;
        QLineEdit* field = NewField(Client(), {28, 72 + 21 * n, 217, 19});
        field->setObjectName(QStringLiteral("edt%1").arg(n + 1));
        SaveOnEnter(field);
        ItemFields[size_t(n)] = field;
    }
    AddColorField(QRect(82, 205, 52, 19));
    Label4 = NewLabel(Client(), {6, 208}, QStringLiteral("Kolor notatki:  #"), font);
    // Ends the label one pixel before the colour field and shifts it left of 6 only when its text
    // is wider; e.g. with the field at 82 and a label 80 wide, the label moves to x 1.
    Label4->move(std::min(6, edtKolor->x() - 1 - Label4->width()), 208);
    btnBrowse = AddColorButton({139, 205});
    // 29 pixels high, whole inside the window's 261.
    AddSaveButton({79, 232});

    // Tab goes through the heading and the six texts first, then the six boxes, then the colour
    // field.
    QList<QWidget*> order {edtOpis};
    order.append(QList<QWidget*>(ItemFields.begin(), ItemFields.end()));
    order.append(QList<QWidget*>(Boxes.begin(), Boxes.end()));
    order.append(edtKolor);
    SetTabOrder(order);
}

std::unique_ptr<TCheckNote> TAddCheckNote::AddNew(const QList<QPoint>& notePlaces)
{
    TakeFirstCustomColor();
    if (!Run())
        return nullptr;
    return TCheckNote::CreateNew(Heading(), Items(), edtKolor->text(), notePlaces);
}

void TAddCheckNote::EditNote(QString& text, TToDoList& items, QString& colorText)
{
    edtOpis->setText(text);
    edtKolor->setText(colorText);
    // Each of the six rows takes its item's text and tick.
    for (size_t n = 0; n < items.size(); ++n) {
        ItemFields[n]->setText(items[n].ItemText);
        Boxes[n]->setChecked(items[n].Ticked);
    }
    if (!Run())
        return;
    text = Heading();
    items = Items();
    colorText = edtKolor->text();
}

QString TAddCheckNote::Heading() const
{
    return FlattenLine(edtOpis->text());
}

TToDoList TAddCheckNote::Items() const
{
    TToDoList items;
    // Each row's text loses its line breaks, so an item stays one line in the stored file and the
    // lines after it do not shift.
    for (size_t n = 0; n < items.size(); ++n)
        items[n] = {FlattenLine(ItemFields[n]->text()), Boxes[n]->isChecked()};
    return items;
}

void TAddCheckNote::btnSaveClick()
{
    // A colour that fails the check keeps the editor open and saves nothing.
    if (CheckColor())
        Accept();
}
