/*
 * Base of the program's frameless, always-on-top editor windows. It builds the framed client area
 * with its background picture, title and close button, and gives subclasses helpers to add a save
 * button, text memos and a colour field. Run shows the editor modally and returns true only when
 * the subclass's btnSaveClick calls Accept. Memo texts are converted between stored CR LF line
 * ends and the widget's LF. The event filter gives memos Ctrl+A and Shift+Enter and keeps the
 * colour field to hex digits. The custom colours are loaded at construction and again before each
 * colour dialog.
 */
#include "app/TaskEditorU.h"

#include "app/FramedWindowU.h"
#include "app/WindowHelpersU.h"
#include "notes/NoteQColorU.h"
#include "system/ImgButtonU.h"
#include "system/MessagesU.h"
#include "system/PicturesU.h"
#include "system/ThemeU.h"
#include "tasks/ErrorU.h"
#include "tasks/TaskListU.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

namespace {
// Stored texts end their lines with CR LF, while QPlainTextEdit uses LF alone.
const QString crlf = QStringLiteral("\r\n");
}

TTaskEditor::TTaskEditor(QSize clientSize, const QString& backgroundPicture, const QString& title, int closeLeft,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      client_(AddFramedClient(this, clientSize, 1)), dialogColor_(0xFFFF82)
{
    Background = new QLabel(client_);
    Background->setPixmap(LoadPicture(backgroundPicture));
    Background->setGeometry(QRect(QPoint(0, 0), clientSize));
    AttachBackgroundDrag(Background);

    Label3 = NewLabel(client_, {4, 1}, title, ArialFont(11));
    setWindowTitle(title);
    btnClose = new TImgButton(QStringLiteral("btnClose"), client_);
    btnClose->SetStretch(true);
    btnClose->setGeometry(closeLeft, 1, 13, 14);
    // Rejecting leaves Accepted false, so Run returns false.
    connect(btnClose, &QAbstractButton::clicked, this, &QDialog::reject);

    // A custom-colours file that cannot be read is reported, but the editor still opens.
    try {
        CustomColors.LoadIfPresent();
    } catch (const std::exception& error) {
        ShowUncaughtError(ErrorText(error));
    }
}

QString TTaskEditor::MemoText(const QPlainTextEdit* memo)
{
    // For example, "a\nb" becomes "a\r\nb".
    return memo->toPlainText().replace(QLatin1Char('\n'), crlf);
}

void TTaskEditor::SetMemoText(QPlainTextEdit* memo, const QString& text)
{
    // Works on a copy because replace changes its own string. A lone CR that is not part of CR LF
    // stays as it is.
    memo->setPlainText(QString(text).replace(crlf, QStringLiteral("\n")));
}

bool TTaskEditor::Run()
{
    // Reset before each run, so a later Run starts as unsaved.
    Accepted = false;
    exec();
    return Accepted;
}

void TTaskEditor::Accept()
{
    Accepted = true;
    // accept ends the exec in Run.
    accept();
}

TImgButton* TTaskEditor::AddSaveButton(QPoint place, const QString& picture)
{
    btnSave = new TImgButton(picture, client_);
    btnSave->move(place);
    // Each subclass's btnSaveClick does its own checks and calls Accept when they pass.
    connect(btnSave, &QAbstractButton::clicked, this, &TTaskEditor::btnSaveClick);
    return btnSave;
}

QPlainTextEdit* TTaskEditor::AddMemo(const QRect& place)
{
    auto* memo = new QPlainTextEdit(client_);
    memo->setGeometry(place);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setFont(ArialFont(13, true));
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, QColor(0x002346));
    palette.setColor(QPalette::Text, Theme::Text);
    memo->setPalette(palette);
    // Lets eventFilter route this memo's key presses to MemoKeyPress.
    memo->installEventFilter(this);
    return memo;
}

void TTaskEditor::SaveOnEnter(QLineEdit* field)
{
    connect(field, &QLineEdit::returnPressed, this, &TTaskEditor::btnSaveClick);
}

QLineEdit* TTaskEditor::AddColorField(const QRect& place)
{
    // Six hex digits with no '#'.
    edtKolor = new QLineEdit(QStringLiteral("ffff82"), client_);
    edtKolor->setGeometry(place);
    edtKolor->setFrame(false);
    edtKolor->setMaxLength(6);
    // The filter acts on this field only while colorKeyFilter_ is set.
    edtKolor->installEventFilter(this);
    return edtKolor;
}

TImgButton* TTaskEditor::AddColorButton(QPoint place, const QString& picture)
{
    auto* button = new TImgButton(picture, client_);
    button->move(place);
    connect(button, &QAbstractButton::clicked, this, &TTaskEditor::btnColorClick);
    return button;
}

void TTaskEditor::TakeFirstCustomColor()
{
    // A first line that names no colour leaves the field as it is.
    if (const auto first = CustomColors.FirstColor())
        edtKolor->setText(ColorToText(*first));
}

bool TTaskEditor::CheckColor()
{
    try {
        // Only the conversion's EConvertError is caught, and the converted value is discarded.
        TextToColor(edtKolor->text());
        return true;
    } catch (const EConvertError&) {
        ShowMessage(QStringLiteral("Nieprawidłowy kolor."), QStringLiteral("Błąd"), TMsgIcon::Information);
        return false;
    }
}

void TTaskEditor::btnColorClick()
{
    try {
        // Only a complete six-character text is read; shorter text leaves the colour that was used
        // last.
        if (edtKolor->text().size() == 6)
            dialogColor_ = ToQColor(TextToColor(edtKolor->text()));
        // Another editor may have changed the custom colours meanwhile.
        CustomColors.LoadIfPresent();
        const TCustomColors::TSlots before = CustomColors.Slots();
        for (int slot = 0; slot < TCustomColors::SlotCount; ++slot) {
            const TColorValue value = before[size_t(slot)];
            // Copies the stored slots into QColorDialog's process-wide custom colours. An empty
            // slot shows as white.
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
        // Runs whether or not the dialog was accepted.
        CustomColors.Save();
    } catch (const std::exception& error) {
        ShowUncaughtError(ErrorText(error));
    }
}

void TTaskEditor::SetTabOrder(const QList<QWidget*>& order)
{
    // This widget takes the focus at each show. An empty list leaves none, because value(0) then
    // gives null.
    firstFocus_ = order.value(0);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TTaskEditor::keyPressEvent(QKeyEvent* event)
{
    // A dialog cancels on Escape; an editor keeps what the user typed.
    if (event->matches(QKeySequence::Cancel)) {
        // Accepted here, so QDialog never receives Escape and does not reject.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TTaskEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the primary screen at every show, whatever the parent is.
    move(QGuiApplication::primaryScreen()->geometry().center() - rect().center());
    activateWindow();
    raise();
    if (firstFocus_)
        firstFocus_->setFocus();
}

bool TTaskEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(watched))
            return MemoKeyPress(*memo, key);
        if (watched == edtKolor && colorKeyFilter_) {
            // Only typed characters are filtered: editing keys and shortcuts (paste included) pass.
            const QString text = key.text();
            // Control characters, DEL, and keys that type no character or more than one are all
            // let through.
            if (text.size() != 1 || text[0].unicode() < 0x20 || text[0].unicode() == 0x7F)
                return false;
            // Returning true swallows the key, so only hex digits are typed into the field.
            return HexDigitValue(text[0]) < 0;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TTaskEditor::MemoKeyPress(QPlainTextEdit& memo, const QKeyEvent& key)
{
    // The keypad flag is removed, so the number pad's Enter with Shift matches as well.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_A && modifiers == Qt::ControlModifier) {
        memo.selectAll();
        return true;
    }
    // Shift+Enter saves just like the save button, while plain Enter still starts a new line.
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && modifiers == Qt::ShiftModifier) {
        btnSaveClick();
        return true;
    }
    // Every other key goes on to the memo.
    return false;
}
