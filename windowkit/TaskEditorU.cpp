/*
 * Builds the shared frame of the editors: a frameless dialog whose parts all sit in a framed
 * client area, with a draggable background and a close button that rejects. Subclasses add a memo,
 * fields and a save button, then call SetTabOrder. Run shows the dialog modally. Their
 * btnSaveClick decides, and only Accept sets Accepted, so every other way out returns false. Memo
 * keys pass through eventFilter to MemoKeyPress.
 */
#include "windowkit/TaskEditorU.h"

#include "base/ErrorU.h"
#include "system/MessagesU.h"
#include "tasks/TaskListU.h"
#include "windowkit/FramedWindowU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/PicturesU.h"
#include "windowkit/ThemeU.h"
#include "windowkit/WindowHelpersU.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

namespace {
const QString crlf = QStringLiteral("\r\n");
}

// client_ is made in the initialiser list because every part made in the body is its child.
TTaskEditor::TTaskEditor(QSize clientSize, const QString& backgroundPicture, const QString& title, int closeLeft,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      client_(AddFramedClient(this, clientSize, 1))
{
    // The background is the first child, so each part added later is stacked above it.
    Background = new QLabel(client_);
    Background->setPixmap(LoadPicture(backgroundPicture));
    Background->setGeometry(QRect(QPoint(0, 0), clientSize));
    AttachBackgroundDrag(Background);

    Label3 = NewLabel(client_, {4, 1}, title, ArialFont(11));
    setWindowTitle(title);
    btnClose = new TImgButton(QStringLiteral("btnClose"), client_);
    btnClose->SetStretch(true);
    btnClose->setGeometry(closeLeft, 1, 13, 14);
    // Closing through reject leaves Accepted false.
    connect(btnClose, &QAbstractButton::clicked, this, &QDialog::reject);
}

QString TTaskEditor::MemoText(const QPlainTextEdit* memo)
{
    // QPlainTextEdit separates lines with '\n'; "a\nb" comes back as "a\r\nb".
    return memo->toPlainText().replace(QLatin1Char('\n'), crlf);
}

void TTaskEditor::SetMemoText(QPlainTextEdit* memo, const QString& text)
{
    // Only CR LF pairs become '\n'; a lone CR stays in the text.
    memo->setPlainText(QString(text).replace(crlf, QStringLiteral("\n")));
}

bool TTaskEditor::Run()
{
    // Cleared on each run, so an editor run again and cancelled does not report the earlier save.
    Accepted = false;
    exec();
    return Accepted;
}

void TTaskEditor::Accept() // NOLINT(bugprone-virtual-near-miss)
{
    Accepted = true;
    accept();
}

TImgButton* TTaskEditor::AddSaveButton(QPoint place, const QString& picture)
{
    btnSave = new TImgButton(picture, client_);
    btnSave->move(place);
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
    // Memo key presses go to eventFilter first, which passes them to MemoKeyPress.
    memo->installEventFilter(this);
    return memo;
}

void TTaskEditor::SaveOnEnter(QLineEdit* field)
{
    connect(field, &QLineEdit::returnPressed, this, &TTaskEditor::btnSaveClick);
}

void TTaskEditor::SetTabOrder(const QList<QWidget*>& order)
{
    // The picture buttons follow the fields, in the order they were made, and the close button comes last.
    QList<QWidget*> chain = order;
    for (TImgButton* button : client_->findChildren<TImgButton*>(Qt::FindDirectChildrenOnly)) {
        if (button != btnClose)
            chain.append(button);
    }
    chain.append(btnClose);
    // With an empty order the first picture button, or else the close button, gets the first
    // focus.
    firstFocus_ = chain.value(0);
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void TTaskEditor::keyPressEvent(QKeyEvent* event)
{
    // A dialog cancels on Escape; an editor keeps what the user typed.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TTaskEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Recentred on the primary screen every time it is shown, using the dialog's own size.
    move(QGuiApplication::primaryScreen()->geometry().center() - rect().center());
    // Activated and raised so that typing goes to the editor at once.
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
    }
    return QDialog::eventFilter(watched, event);
}

bool TTaskEditor::MemoKeyPress(QPlainTextEdit& memo, const QKeyEvent& key)
{
    // The keypad flag is dropped, so Shift with the keypad's Enter saves just like Shift with
    // Return.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_A && modifiers == Qt::ControlModifier) {
        memo.selectAll();
        return true;
    }
    // Plain Enter is not taken here and makes a new line in the memo; returning true keeps the key
    // out of the memo.
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && modifiers == Qt::ShiftModifier) {
        btnSaveClick();
        return true;
    }
    return false;
}
