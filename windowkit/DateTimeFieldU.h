#pragma once
// The editors' date field "dd.mm.yyyy" and time field "hh:mm", and the reminder editor's date picker.
//
// The two fields take digits only, typed or pasted (other characters of a paste are dropped), and show an
// unfilled place as "_". A field that the user changed and left half filled for another control of the same
// window takes the focus back and says "Nieprawidłowy format danych. Aby cofnąć zmiany, wciśnij Escape."
// (caption "Błędny format!"); Escape gives the field back the content it had before the user changed it.
// A message box, another program or the window's closing may take the focus without a word.
//
// A click or double-click anywhere in a field selects all of it, so what is typed next fills it from its
// start: a click in the middle of "07:32" followed by "0900" gives "09:00", not "07:09".

#include <QDateEdit>
#include <QLineEdit>

class TMaskedField : public QLineEdit
{
    Q_OBJECT

public:
    ~TMaskedField() override;

    // No digit typed.
    bool IsEmpty() const;
    // Some places hold digits and some do not.
    bool IsHalfFilled() const;
    // The text reads as a value by the same rule the stored tasks are read with.
    bool IsValid() const;
    // The value's text in its one stored form. Throws EConvertError when the text does not read.
    QString ValueText() const;

protected:
    TMaskedField(const QString& inputMask, int places, QWidget* parent);

    // The stored form of text; throws EConvertError when it does not read.
    virtual QString Canonical(const QString& text) const = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int Digits() const;
    void FocusMoved(QWidget* to);
    void SayHalfFilled();

    int places_;
    QString earlier_; // what Escape gives back: the text last set by the program or left complete
    bool messagePending_ = false;
    QMetaObject::Connection focusWatch_; // the application's focus changes, for as long as the field lives
};

class TDateField final : public TMaskedField
{
    Q_OBJECT

public:
    explicit TDateField(QWidget* parent = nullptr);

protected:
    QString Canonical(const QString& text) const override;
};

class TTimeField final : public TMaskedField
{
    Q_OBJECT

public:
    explicit TTimeField(QWidget* parent = nullptr);

protected:
    QString Canonical(const QString& text) const override;
};

// A date shown "dd.mm.yyyy" with a calendar that drops down from its button. It always holds a valid date:
// typing edits one part at a time and never leaves an impossible day behind. A click in the text selects the
// day, so that a date typed after it fills the field from its start.
class TDatePicker final : public QDateEdit
{
    Q_OBJECT

public:
    explicit TDatePicker(QWidget* parent = nullptr);

    QString DateText() const;
    // Throws EConvertError when text is not a date.
    void SetDateText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
