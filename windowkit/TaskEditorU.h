#pragma once
// The base of every editor: a modal frameless window of a fixed size that stays on top, with its background
// picture (which drags it), its title and its close button; the memo that most editors have; and the keyboard
// rules of all of them. Escape never closes an editor and so never throws away what the user typed: only the
// close button cancels.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TImgButton;

class TTaskEditor : public QDialog
{
    Q_OBJECT

public:
    bool Accepted = false; // the user saved and the checks passed; read after the modal run

    QLabel* Background;
    QLabel* Label3; // the title
    TImgButton* btnClose;
    TImgButton* btnSave = nullptr;

    // The area inside the one-pixel black frame: the parent of the window's parts.
    QWidget* Client() const { return client_; }

    // A memo's text with line breaks as CR LF, exactly as typed, and the other way round.
    static QString MemoText(const QPlainTextEdit* memo);
    static void SetMemoText(QPlainTextEdit* memo, const QString& text);

protected:
    // The close button's left edge is closeLeft; its top is 1, like the title's.
    TTaskEditor(QSize clientSize, const QString& backgroundPicture, const QString& title, int closeLeft,
                QWidget* parent = nullptr);

    // Clears Accepted, shows the editor modally and returns Accepted.
    bool Run();
    // What the save handler calls once its checks passed: Accepted := true, and the editor closes. Not an
    // override of QDialog::accept, which it calls.
    void Accept(); // NOLINT(bugprone-virtual-near-miss)
    // The save button at place, drawn with the picture given; it runs btnSaveClick.
    TImgButton* AddSaveButton(QPoint place, const QString& picture = QStringLiteral("btnSave"));
    // Checks what the editor holds and, when it is sound, calls Accept(); otherwise it says what is wrong.
    virtual void btnSaveClick() = 0;

    // A memo: white bold Arial on dark blue, flat, word-wrapped, no scroll bars. Ctrl+A selects all of it,
    // Shift+Enter saves (btnSaveClick), Tab and Shift+Tab move the focus instead of typing a tab.
    QPlainTextEdit* AddMemo(const QRect& place);
    // Enter in a one-line field saves (btnSaveClick).
    void SaveOnEnter(QLineEdit* field);

    // The order in which Tab visits the controls, followed by the picture buttons (the close button last); the
    // first one has the focus when the editor opens.
    void SetTabOrder(const QList<QWidget*>& order);

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MemoKeyPress(QPlainTextEdit& memo, const QKeyEvent& key);

    QWidget* client_;
    QWidget* firstFocus_ = nullptr;
};
