/*
 * Builds the text note's editor: a memo, the colour row and the save button. The protected
 * constructor lets the date note's editor reuse this layout with another size, background and
 * title. AddNew and EditNote run the dialog modally and build or write back the note only after a
 * save. mTextChange turns the memo's scroll bar on only when the text, laid out at the memo's
 * width, needs more than eight lines.
 */
#include "notes/AddTextNoteU.h"

#include "notes/TextNoteU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/ThemeU.h"
#include "windowkit/WindowHelpersU.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>

namespace {
constexpr int memoLinesWithoutScrollBar = 8;

// Lines as the memo shows them, wrapped ones counted; an empty last line is not.
int DisplayedLines(const QPlainTextEdit& memo)
{
    // E.g. "a\nb\n" counts 2, because the empty block after the last break is skipped; a memo
    // holding nothing still counts its one empty block as 1.
    const QTextDocument& document = *memo.document();
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!block.next().isValid() && block.text().isEmpty() && block != document.begin())
            break;
        // Asking for the block's rectangle lays it out, so lineCount is current; max gives at
        // least one line even when the layout reports none.
        document.documentLayout()->blockBoundingRect(block); // lays the block out
        lines += std::max(1, block.layout()->lineCount());
    }
    return lines;
}
}

TAddTextNote::TAddTextNote(QWidget* parent)
    : TAddTextNote(QSize(216, 254), QStringLiteral("addtextnote_background"), QStringLiteral("Notatka tekstowa"),
                   parent)
{
}

TAddTextNote::TAddTextNote(QSize clientSize, const QString& backgroundPicture, const QString& title, QWidget* parent)
    : TNoteEditor(clientSize, backgroundPicture, title, 201, parent)
{
    Label1 = NewLabel(Client(), {9, 24}, QStringLiteral("Tekst notatki:"), ArialFont(12));
    mText = AddMemo(QRect(8, 42, 199, 149));
    connect(mText, &QPlainTextEdit::textChanged, this, &TAddTextNote::mTextChange);

    Label2 = NewLabel(Client(), {9, 199}, QStringLiteral("Kolor notatki:  #"), ArialFont(11));
    // The "#" belongs right before the colour field, whatever the font's exact widths.
    Label2->move(std::min(9, 84 - Label2->width()), 199);
    AddColorField(QRect(85, 196, 52, 19));
    btnColor = AddColorButton({142, 196});
    AddSaveButton({61, 225});
    SetTabOrder({mText, edtKolor});
}

std::unique_ptr<TNote> TAddTextNote::AddNew(const QList<QPoint>& notePlaces)
{
    TakeFirstCustomColor();
    mText->clear();
    if (!Run())
        return nullptr;
    return TTextNote::CreateNew(MemoText(), edtKolor->text(), notePlaces);
}

void TAddTextNote::EditNote(QString& text, QString& colorText)
{
    SetMemoText(mText, text);
    edtKolor->setText(colorText);
    // Sets the scroll bar for the loaded text; showEvent computes it again once the memo's width
    // is known.
    mTextChange();
    if (!Run())
        return;
    text = MemoText();
    colorText = edtKolor->text();
}

void TAddTextNote::showEvent(QShowEvent* event)
{
    TTaskEditor::showEvent(event);
    // The memo's width is known only now, and with it how many lines the text takes.
    mTextChange();
}

void TAddTextNote::mTextChange()
{
    const bool scroll = DisplayedLines(*mText) > memoLinesWithoutScrollBar;
    mText->setVerticalScrollBarPolicy(scroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TAddTextNote::btnSaveClick()
{
    if (CheckColor())
        Accept();
}
