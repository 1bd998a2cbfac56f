#include "notes/AddTextNoteU.h"

#include "app/FramedWindowU.h"
#include "app/WindowHelpersU.h"
#include "notes/NoteQColorU.h"
#include "notes/TextNoteU.h"
#include "system/ImgButtonU.h"
#include "system/MessagesU.h"
#include "system/PicturesU.h"
#include "system/ThemeU.h"
#include "tasks/ErrorU.h"
#include "tasks/TaskListU.h"

#include <QAbstractTextDocumentLayout>
#include <QColorDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>

#include <algorithm>

namespace {
constexpr int memoLinesWithoutScrollBar = 8;
const QString crlf = QStringLiteral("\r\n");

// Lines as the memo shows them, wrapped ones counted; an empty last line is not.
int DisplayedLines(const QPlainTextEdit& memo)
{
    const QTextDocument& document = *memo.document();
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!block.next().isValid() && block.text().isEmpty() && block != document.begin())
            break;
        document.documentLayout()->blockBoundingRect(block); // lays the block out
        lines += std::max(1, block.layout()->lineCount());
    }
    return lines;
}
}

TAddTextNote::TAddTextNote(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), dialogColor_(0xFFFF82)
{
    QWidget* client = AddFramedClient(this, QSize(216, 254), 1);

    Background = new QLabel(client);
    Background->setPixmap(LoadPicture(QStringLiteral("addtextnote_background")));
    Background->setGeometry(0, 0, 216, 254);
    AttachBackgroundDrag(Background);

    Label3 = NewLabel(client, {4, 1}, QStringLiteral("Notatka tekstowa"), ArialFont(11));
    setWindowTitle(Label3->text());
    btnClose = new TImgButton(QStringLiteral("btnClose"), client);
    btnClose->SetStretch(true);
    btnClose->setGeometry(201, 1, 13, 14);
    connect(btnClose, &QAbstractButton::clicked, this, &QDialog::reject);

    Label1 = NewLabel(client, {9, 24}, QStringLiteral("Tekst notatki:"), ArialFont(12));
    mText = new QPlainTextEdit(client);
    mText->setGeometry(8, 42, 199, 149);
    mText->setFrameShape(QFrame::NoFrame);
    mText->setFont(ArialFont(13, true));
    mText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette memoPalette = mText->palette();
    memoPalette.setColor(QPalette::Base, QColor(0x002346));
    memoPalette.setColor(QPalette::Text, Theme::Text);
    mText->setPalette(memoPalette);
    mText->installEventFilter(this);
    connect(mText, &QPlainTextEdit::textChanged, this, &TAddTextNote::mTextChange);

    Label2 = NewLabel(client, {9, 199}, QStringLiteral("Kolor notatki:  #"), ArialFont(11));
    // The "#" belongs right before the colour field, whatever the font's exact widths.
    Label2->move(std::min(9, 84 - Label2->width()), 199);
    edtKolor = new QLineEdit(QStringLiteral("ffff82"), client);
    edtKolor->setGeometry(85, 196, 52, 19);
    edtKolor->setFrame(false);
    edtKolor->setMaxLength(6);
    edtKolor->installEventFilter(this);

    btnColor = new TImgButton(QStringLiteral("btnColor"), client);
    btnColor->move(142, 196);
    connect(btnColor, &QAbstractButton::clicked, this, &TAddTextNote::btnColorClick);
    btnSave = new TImgButton(QStringLiteral("btnSave"), client);
    btnSave->move(61, 225);
    connect(btnSave, &QAbstractButton::clicked, this, &TAddTextNote::btnSaveClick);

    try {
        CustomColors.LoadIfPresent();
    } catch (const std::exception& error) {
        ShowUncaughtError(ErrorText(error));
    }
}

QString TAddTextNote::MemoText() const
{
    return mText->toPlainText().replace(QLatin1Char('\n'), crlf);
}

void TAddTextNote::AddNew()
{
    Accepted = false;
    // A first line that names no colour leaves the field's own default.
    if (const auto first = CustomColors.FirstColor())
        edtKolor->setText(ColorToText(*first));
    mText->clear();
    exec();
    if (Accepted)
        TaskList->AddTask(TTextNote::TypeTag, TTextNote::CreateNew(MemoText(), edtKolor->text()));
}

void TAddTextNote::EditNote(QString& text, QString& colorText)
{
    Accepted = false;
    mText->setPlainText(QString(text).replace(crlf, QStringLiteral("\n")));
    edtKolor->setText(colorText);
    mTextChange();
    exec();
    if (!Accepted)
        return;
    text = MemoText();
    colorText = edtKolor->text();
}

void TAddTextNote::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    move(QGuiApplication::primaryScreen()->geometry().center() - rect().center());
    // The memo's width is known only now, and with it how many lines the text takes.
    mTextChange();
    activateWindow();
    raise();
    mText->setFocus();
}

void TAddTextNote::mTextChange()
{
    const bool scroll = DisplayedLines(*mText) > memoLinesWithoutScrollBar;
    mText->setVerticalScrollBarPolicy(scroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

bool TAddTextNote::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (watched == mText)
            return mTextKeyDown(key);
        if (watched == edtKolor)
            return edtKolorKeyPress(key);
    }
    return QDialog::eventFilter(watched, event);
}

bool TAddTextNote::mTextKeyDown(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_A && modifiers == Qt::ControlModifier) {
        mText->selectAll();
        return true;
    }
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && modifiers == Qt::ShiftModifier) {
        btnSaveClick();
        return true;
    }
    return false;
}

bool TAddTextNote::edtKolorKeyPress(const QKeyEvent& key)
{
    // Only typed characters are filtered: editing keys and shortcuts (paste included) pass.
    const QString text = key.text();
    if (text.size() != 1 || text[0].unicode() < 0x20 || text[0].unicode() == 0x7F)
        return false;
    return HexDigitValue(text[0]) < 0;
}

void TAddTextNote::btnSaveClick()
{
    try {
        TextToColor(edtKolor->text());
    } catch (const EConvertError&) {
        ShowMessage(QStringLiteral("Nieprawidłowy kolor."), QStringLiteral("Błąd"), TMsgIcon::Information);
        return;
    }
    Accepted = true;
    accept();
}

void TAddTextNote::btnColorClick()
{
    try {
        if (edtKolor->text().size() == 6)
            dialogColor_ = ToQColor(TextToColor(edtKolor->text()));
        // Another editor may have changed the custom colours meanwhile.
        CustomColors.LoadIfPresent();
        const TCustomColors::TSlots before = CustomColors.Slots();
        for (int slot = 0; slot < TCustomColors::SlotCount; ++slot) {
            const TColorValue value = before[size_t(slot)];
            QColorDialog::setCustomColor(slot, value == TCustomColors::EmptySlot ? QColor(Qt::white) : ToQColor(value));
        }
        QColorDialog dialog(dialogColor_, this);
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
        // The platform's own dialog may not show the custom colours.
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (dialog.exec() == QDialog::Accepted) {
            dialogColor_ = dialog.selectedColor();
            edtKolor->setText(ColorToText(FromQColor(dialogColor_)));
            TCustomColors::TSlots after;
            for (int slot = 0; slot < TCustomColors::SlotCount; ++slot) {
                const QColor color = QColorDialog::customColor(slot);
                // An empty slot shows white; left white, it stays empty.
                const bool stillEmpty = before[size_t(slot)] == TCustomColors::EmptySlot && color == Qt::white;
                after[size_t(slot)] = stillEmpty ? TCustomColors::EmptySlot : FromQColor(color);
            }
            CustomColors.SetSlots(after);
        }
        CustomColors.Save();
    } catch (const std::exception& error) {
        ShowUncaughtError(ErrorText(error));
    }
}
