#pragma once
// The window of a text note: its text wrapped to the window's width, scrolled by a track bar and the wheel
// when it does not fit, a one-pixel black frame, and a button that puts the window on top of all windows
// and back on the desktop.

#include "notes/VisualNoteU.h"

class TImgButton;
class TXiTrackBar;

class TVisualTextNote : public TVisualNote
{
    Q_OBJECT

public:
    TVisualTextNote();

    // Sets up the window from the note and shows it. Throws EConvertError when colorText does not read.
    void ShowNote(QPoint position, const QString& text, TNote* note, const QString& colorText);
    // The window's and the track bar's colour. Throws EConvertError when colorText does not read.
    void SetColorText(const QString& colorText);
    // Wraps FullText into the label (16 pixels a line) and shows the track bar exactly when the text is
    // taller than the viewport.
    void LayoutText();

    int ScrollPosition() const { return scroll_; }
    bool Stuck() const { return stuck_; }

    TXiTrackBar* ScrollBar;
    QWidget* ScrollBox1; // the viewport in which lblText scrolls
    QLabel* lblText;
    TImgButton* btnStick;
    QString FullText;

    static constexpr int LineHeight = 16;
    static constexpr int WheelStep = 10;

protected:
    void StripMouseUp(TResizeEdge edge) override;
    void btnStickClick();
    void ScrollBarChange();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ScrollTo(int y);

    QColor color_;
    int scroll_ = 0;
    int wheelAngle_ = 0; // eighths of a degree not yet turned into steps
    bool stuck_ = false;
};
