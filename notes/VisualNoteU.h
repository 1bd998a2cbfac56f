#pragma once
// The base of every note window: frameless, on the desktop beneath ordinary windows, moved by its pin bar,
// resized by invisible strips along its edges and corners (above every part a kind adds), with an edit and a
// close button and a button that puts the window on top of all windows and back on the desktop. Every finished move or
// resize is stored in the note at once. The window is painted in the note's colour with a one-pixel black frame.

#include "notes/NoteResizeU.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <optional>

class TImgButton;
class TNote;
class TNoteEdges;

class TVisualNote : public QWidget
{
    Q_OBJECT

public:
    // Created hidden and already placed on the desktop.
    TVisualNote();
    Q_DISABLE_COPY_MOVE(TVisualNote)

    // Puts the window back on the desktop, beneath ordinary windows.
    void AttachToDesktop();

    // The note's colour, in which the window is painted. SetColorText throws EConvertError when colorText
    // does not read, and leaves the colour as it was.
    QColor Color() const { return color_; }
    void SetColorText(const QString& colorText);

    // Where a kind lays out its content: beneath the pin bar, inside the frame and the side strips.
    virtual QRect TextArea() const;

    // On top of all windows with a taskbar entry (the stick button's state), else on the desktop. Every
    // window starts on the desktop; the state is not stored.
    bool Stuck() const { return stuck_; }
    // Puts the window where the stick button says: on top of all windows, or on the desktop.
    void PlaceByStick();

    // Keeps the window's edit and close buttons disabled while the note's editor runs.
    class TEditLock
    {
    public:
        explicit TEditLock(TVisualNote& window);
        ~TEditLock();
        Q_DISABLE_COPY_MOVE(TEditLock)

    private:
        TVisualNote& window_;
    };

    QPoint DragPoint; // cursor position at the previous step of a move
    TNote* Note = nullptr;

    // The pin bar along the top, painted by the window itself, which it moves by.
    QRect PinBar() const { return QRect(0, 2, width(), 22); }

    TImgButton* btnEdit;
    TImgButton* btnClose;
    TNoteEdges* Edges = nullptr;
    TImgButton* btnStick = nullptr; // shows only under the mouse: "P2" on the desktop, "P1" on top

protected:
    // A press of any mouse button on the control starts a move of the window; its release stores the place.
    void AttachMoveGesture(QWidget* control);
    // Stores the new size and, for edges that move the top-left corner, the new position.
    virtual void StripMouseUp(TResizeEdge edge);
    virtual void btnEditClick();
    virtual void btnStickClick();
    void NameStickButton();
    // Called after every change of the colour, for the parts of a kind that show it.
    virtual void ColorChanged() { }
    // Names the window for assistive technology: the kind ("Notatka tekstowa"), and the beginning of the
    // text after a colon.
    void NameAfterText(const QString& kind, const QString& text);

    // Sets Note and gives the window the note's stored size (held at the window's minimum) at position (in
    // screen pixels), moved just inside the nearest screen when its pin bar would be out of reach there.
    void PlaceFromNote(QPoint position, TNote* note);

    void childEvent(QChildEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct TGesture
    {
        bool resize = false;
        TResizeEdge edge = TResizeEdge::Right;
    };
    // The gesture that a press at a point of the control starts, if any.
    std::optional<TGesture> GestureAt(const QObject* control, QPointF position) const;
    // Runs the mouse's gestures on the window's parts; true when the event was taken.
    bool Gesture(const QObject* control, QEvent* event);
    // Puts the strips above every other part of the window, and the stick button above them.
    void RaiseStrips();
    void MoveStep();
    void ResizeStep(TResizeEdge edge);

    QList<const QObject*> movers_; // the parts that move the window, beside its pin bar
    const QObject* active_ = nullptr; // the control whose gesture runs
    TGesture gesture_;
    QColor color_;
    bool stuck_ = false;
};
