#pragma once
// The base of every note window: frameless, on the desktop beneath ordinary windows, moved by its pin bar,
// resized by eight invisible strips along its edges and corners, with an edit and a close button. Every
// finished move or resize is stored in the note at once.

#include "notes/NoteResizeU.h"

#include <QHash>
#include <QWidget>

class QLabel;
class TImgButton;
class TNote;

class TVisualNote : public QWidget
{
    Q_OBJECT

public:
    // Created hidden and already placed on the desktop.
    TVisualNote();
    Q_DISABLE_COPY_MOVE(TVisualNote)

    // Puts the window back on the desktop, beneath ordinary windows.
    void AttachToDesktop();

    QPoint DragPoint; // cursor position at the previous step of a move
    TNote* Note = nullptr;

    QLabel* Pinezka;
    TImgButton* btnEdit;
    TImgButton* btnClose;
    QWidget* pasekPrawa;
    QWidget* pasekLewa;
    QWidget* pasekGora;
    QWidget* pasekDol;
    QWidget* pasekRog;
    QWidget* pasekRogLD;
    QWidget* pasekRogLG;
    QWidget* pasekRogPG;

protected:
    // A press of any mouse button on the control starts a move of the window; its release stores the place.
    void AttachMoveGesture(QWidget* control);
    // Stores the new size and, for edges that move the top-left corner, the new position.
    virtual void StripMouseUp(TResizeEdge edge);
    virtual void btnEditClick();

    // Where the window goes for a stored place: there, unless no screen shows any of it; then centred on
    // the primary screen, so that it can be reached (the note keeps its stored values until moved).
    static QPoint ReachablePosition(const QRect& stored);

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* AddStrip(const char* name, TResizeEdge edge, Qt::CursorShape shape);
    void MoveStep();
    void ResizeStep(TResizeEdge edge);

    struct TGesture
    {
        bool resize = false;
        TResizeEdge edge = TResizeEdge::Right;
    };
    QHash<const QObject*, TGesture> gestures_;
    const QObject* active_ = nullptr; // the control whose gesture runs
};
