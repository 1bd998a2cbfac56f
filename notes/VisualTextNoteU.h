#pragma once
// The window of a text note: its text wrapped to the text area's width, scrolled by a track bar and the
// wheel when it does not fit. A long text is laid out while the note already shows: the track bar's range
// grows with it.

#include "notes/VisualNoteU.h"

class TNoteTextView;
class TXiTrackBar;

class TVisualTextNote : public TVisualNote
{
    Q_OBJECT

public:
    TVisualTextNote();

    // Sets up the window from the note and shows it. Throws EConvertError when colorText does not read.
    void ShowNote(QPoint position, const QString& text, TNote* note, const QString& colorText);
    // Wraps FullText into the text view and shows the track bar exactly when the text as drawn is taller than
    // the view; the scroll range ends where the last drawn line meets the view's bottom.
    void LayoutText();

    int ScrollPosition() const { return scroll_; }
    bool TrackBarShown() const;

    // Made when the text first overflows: most notes never need one, and every note pays for its parts.
    TXiTrackBar* ScrollBar = nullptr;
    TNoteTextView* lblText; // the text area, in which the text scrolls
    QString FullText;

    static constexpr int WheelStep = 10;

protected:
    // The kind in the window's name.
    virtual QString KindName() const { return QStringLiteral("Notatka tekstowa"); }
    void StripMouseUp(TResizeEdge edge) override;
    void ColorChanged() override;
    void ScrollBarChange();

    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Lays FullText out at the view's wrap width, at once as far as the view shows and just past it.
    void LayOutVisiblePart();
    // Fits the scroll range to the lines laid out so far.
    void FitTextHeight();
    // Fits the text view and the track bar to the window's size (a hidden window gets its resize
    // event only when it shows).
    void FitParts();
    void ScrollTo(int y);
    // The track bar, made the first time it is asked for.
    TXiTrackBar& TrackBar();
    QRect TrackBarRect() const;

    int scroll_ = 0;
    int wheelAngle_ = 0; // eighths of a degree not yet turned into steps
};
