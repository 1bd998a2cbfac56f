#pragma once
// The base of the note editors: the editor base with the note's colour, a colour field and the colour dialog
// with the stored custom colours.

#include "notes/CustomColorsU.h"
#include "windowkit/TaskEditorU.h"

#include <QColor>

class TNoteEditor : public TTaskEditor
{
    Q_OBJECT

public:
    QLineEdit* edtKolor = nullptr;
    TCustomColors CustomColors; // read from the data folder when the editor is made

protected:
    TNoteEditor(QSize clientSize, const QString& backgroundPicture, const QString& title, int closeLeft,
                QWidget* parent = nullptr);

    // The colour field edtKolor: flat, at most six characters, "ffff82" at first. Only hexadecimal digits
    // can be typed into it (pasted text is checked on saving) unless SetColorKeyFilter(false).
    QLineEdit* AddColorField(const QRect& place);
    void SetColorKeyFilter(bool hexDigitsOnly) { colorKeyFilter_ = hexDigitsOnly; }
    // A button that opens the colour dialog for edtKolor.
    TImgButton* AddColorButton(QPoint place, const QString& picture = QStringLiteral("btnColor"));
    // A new note's colour: edtKolor := the first custom colour, when its line names one.
    void TakeFirstCustomColor();
    // True when edtKolor holds a colour text; otherwise says "Nieprawidłowy kolor." and returns false.
    bool CheckColor();
    // Opens the colour dialog on edtKolor's colour with the stored custom colours, puts the colour chosen
    // into edtKolor, and stores the custom colours whether or not the user confirmed.
    void btnColorClick();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool colorKeyFilter_ = true;
    QColor dialogColor_; // the colour dialog opens on it: at first FFFF82, then the last one chosen
};
