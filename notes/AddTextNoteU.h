#pragma once
// The modal editor of a text note: its text, its colour text, and the colour dialog with the sixteen custom
// colours kept in the data folder. It makes new notes (AddNew) and edits existing ones (EditNote).

#include "notes/CustomColorsU.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TImgButton;

class TAddTextNote : public QDialog
{
    Q_OBJECT

public:
    explicit TAddTextNote(QWidget* parent = nullptr);

    // Shows the editor empty, with the first custom colour; on save makes the note and lists it.
    virtual void AddNew();
    // Shows the editor on the given text and colour text and writes them back only when the user saved.
    void EditNote(QString& text, QString& colorText);

    bool Accepted = false; // the user saved with a valid colour

    QLabel* Background;
    QLabel* Label3;
    TImgButton* btnClose;
    QLabel* Label1;
    QPlainTextEdit* mText;
    QLabel* Label2;
    QLineEdit* edtKolor;
    TImgButton* btnColor;
    TImgButton* btnSave;
    TCustomColors CustomColors;

    // The memo's text with line breaks as CR LF, exactly as typed.
    QString MemoText() const;

protected:
    virtual void btnSaveClick();
    void btnColorClick();
    // Gives the memo a vertical scroll bar when it shows more than eight lines, none otherwise.
    void mTextChange();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool mTextKeyDown(const QKeyEvent& key);
    static bool edtKolorKeyPress(const QKeyEvent& key);

    QColor dialogColor_; // the colour dialog opens on it: at first FFFF82, then the last one chosen
};
