/*
 * Builds the checklist note's window: a heading label and six check boxes stacked at fixed steps,
 * whose fonts and spacing follow the user's text size. ShowNote records the note, applies the
 * colour, fills the rows and places the window; a click on a box reaches the note through
 * cb1Click. PlaceRows runs again on every resize and every text size change, so the rows follow
 * both the width and the font.
 */
#include "notes/VisualCheckNoteU.h"

#include "notes/CheckNoteBaseU.h"
#include "tasks/TaskListU.h"
#include "windowkit/EwCheckBoxU.h"
#include "windowkit/TextSizeU.h"
#include "windowkit/ThemeU.h"

#include <QLabel>

namespace {
// Given to resize at the end of construction, above the 100 by 100 minimum.
const QSize designSize(203, 175);
// The font's pixel size at the normal text size, scaled by TextPixels.
constexpr int textPixels = 11;
}

TVisualCheckNote::TVisualCheckNote()
{
    setMinimumSize(100, 100);
    lblOpis = new QLabel(this);
    lblOpis->setTextFormat(Qt::PlainText);
    QPalette palette = lblOpis->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    lblOpis->setPalette(palette);
    for (int n = 0; n < int(Boxes.size()); ++n) {
        auto* box = new TEwCheckBox(QString(), this);
        box->setObjectName(QStringLiteral("cb%1").arg(n + 1));
        // n is captured by value, so each box reports its own index.
        connect(box, &QAbstractButton::clicked, this, [this, n] { cb1Click(n); });
        Boxes[size_t(n)] = box;
    }
    // Called here so the boxes get their black text and the note's colour before any colour is
    // set.
    ColorChanged();
    ApplyTextSize();
    // Applied once now, then again at each change of text size.
    connect(&TextSizes(), &TTextSizes::Changed, this, &TVisualCheckNote::ApplyTextSize);
    resize(designSize);
}

void TVisualCheckNote::ApplyTextSize()
{
    const QFont font = ArialFont(TextPixels(textPixels), true);
    lblOpis->setFont(font);
    for (TEwCheckBox* box : Boxes)
        box->setFont(font);
    PlaceRows();
}

void TVisualCheckNote::ShowNote(QPoint position, const QString& text, const TToDoList& items, TCheckNoteBase* note,
                                const QString& colorText)
{
    // Set first: cb1Click writes through it.
    checkNote_ = note;
    // A colour that does not read throws here, before any row is filled or the window shows.
    SetColorText(colorText);
    ShowItems(text, items);
    PlaceFromNote(position, note);
    show();
}

void TVisualCheckNote::ShowItems(const QString& text, const TToDoList& items)
{
    NameAfterText(QStringLiteral("Notatka z listą zadań"), text);
    lblOpis->setText(text);
    for (size_t n = 0; n < Boxes.size(); ++n) {
        // items is read at indices 0 to 5, one for each box.
        Boxes[n]->setText(items[n].ItemText);
        // An item longer than the note is cut at its edge: the whole of it shows under the mouse.
        Boxes[n]->setToolTip(items[n].ItemText.isEmpty() ? QString() : PlainToolTip(items[n].ItemText));
        Boxes[n]->setChecked(items[n].Ticked);
        // An empty item hides its box but keeps its row's place.
        Boxes[n]->setVisible(!items[n].ItemText.isEmpty());
    }
}

void TVisualCheckNote::cb1Click(int n)
{
    // clicked comes only from the user, not from setChecked, which is why ShowItems stores
    // nothing.
    checkNote_->SetTicked(n, Boxes[size_t(n)]->isChecked());
}

void TVisualCheckNote::ColorChanged()
{
    for (TEwCheckBox* box : Boxes) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        palette.setColor(QPalette::Text, Qt::black);
        // Base takes the note's colour.
        palette.setColor(QPalette::Base, Color());
        box->setPalette(palette);
    }
}

void TVisualCheckNote::resizeEvent(QResizeEvent* event)
{
    TVisualNote::resizeEvent(event);
    PlaceRows();
}

void TVisualCheckNote::PlaceRows()
{
    // The heading and the rows follow the width, and their height the text size; rows that no longer fit
    // are cut off at the bottom edge.
    const int headingHeight = TextPixels(HeadingHeight);
    lblOpis->setGeometry(3, 24, width() - 11, headingHeight);
    // The first row moves down by as much as the heading grew: if TextPixels gives 20 for 16, rows
    // start at 43 - 16 + 20 = 47.
    const int firstRowTop = FirstRowTop - HeadingHeight + headingHeight;
    for (size_t n = 0; n < Boxes.size(); ++n)
        Boxes[n]->setGeometry(3, firstRowTop + TextPixels(RowStep) * int(n), width() - 13, TextPixels(RowHeight));
}
