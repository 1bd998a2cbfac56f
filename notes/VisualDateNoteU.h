#pragma once
// The window of a date note: the text note's window with two centred lines under the text, the deadline and
// the alarm, below a thin rule. Dragging either line moves the note. When the alarm rings, the window is
// lifted above all windows where it stands, without taking the keyboard, until the ring ends.

#include "notes/VisualTextNoteU.h"

class QLabel;
class TDateNoteBase;
class TOnTop;

class TVisualDateNote : public TVisualTextNote
{
    Q_OBJECT

public:
    TVisualDateNote();

    // Sets up the window from the note and shows it. Throws EConvertError when colorText does not read.
    void ShowNote(QPoint position, const QString& text, TDateNoteBase* note, const QString& colorText);
    // The deadline's and the alarm's lines, as the note now holds them.
    void UpdateLabels(const TDateNoteBase& note);

    // Lifts the window above all windows (and keeps it there) for a ring.
    void Ring();
    // Ends a ring: the window goes back where its stick button says, on the desktop or on top.
    void EndRing();
    bool Ringing() const;

    QLabel* lblTermin;
    QLabel* lblAlarm;

    // Room under the text: the rule and the two lines.
    static constexpr int LabelBand = 36;

protected:
    QRect TextArea() const override;
    QString KindName() const override { return QStringLiteral("Notatka z terminem"); }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TOnTop* onTop_;
};
