#include "notes/VisualNoteU.h"

#include "base/ErrorU.h"
#include "notes/NoteEdgesU.h"
#include "notes/NotePlacementU.h"
#include "notes/NoteQColorU.h"
#include "notes/NoteU.h"
#include "system/DesktopLayerU.h"
#include "tasks/TaskListU.h"
#include "windowkit/AccessibleFactoryU.h"
#include "windowkit/CursorU.h"
#include "windowkit/FramedWindowU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/PicturesU.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWindow>

TVisualNote::TVisualNote() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), color_(0xFAFF95)
{
    // Closing a note deletes it; it must never end the program, whose main window may be hidden.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);

    btnEdit = new TImgButton(QStringLiteral("note_edit"), this);
    btnClose = new TImgButton(QStringLiteral("note_close"), this);
    btnEdit->setCursor(Qt::PointingHandCursor);
    btnClose->setCursor(Qt::PointingHandCursor);
    connect(btnEdit, &QAbstractButton::clicked, this, &TVisualNote::btnEditClick);
    connect(btnClose, &QAbstractButton::clicked, this, &QWidget::close);
    Edges = new TNoteEdges(this);
    Edges->installEventFilter(this);
    // Above the strips (RaiseStrips keeps it there) and so above the top-left corner, which it overlaps: a
    // press on its picture reaches the button.
    btnStick = new TImgButton(QString(), this);
    btnStick->raise();
    btnStick->SetPicture(TImgButton::Hover, LoadPicture(QStringLiteral("P2")));
    btnStick->SetPicture(TImgButton::Down, LoadPicture(QStringLiteral("stick_down")));
    btnStick->setCursor(Qt::PointingHandCursor);
    btnStick->move(5, 3);
    NameStickButton();
    connect(btnStick, &QAbstractButton::clicked, this, &TVisualNote::btnStickClick);

    AttachToDesktop();
    WatchScreensForNotes();
    InstallAccessibleFactory();
}

TVisualNote::TEditLock::TEditLock(TVisualNote& window) : window_(window)
{
    window_.btnClose->setEnabled(false);
    window_.btnEdit->setEnabled(false);
}

TVisualNote::TEditLock::~TEditLock()
{
    window_.btnClose->setEnabled(true);
    window_.btnEdit->setEnabled(true);
}

void TVisualNote::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    // A part that a kind adds later lies above the earlier ones; the edges must stay whole for the mouse.
    if (event->added() && event->child()->isWidgetType())
        RaiseStrips();
}

void TVisualNote::RaiseStrips()
{
    if (Edges)
        Edges->raise();
    if (btnStick)
        btnStick->raise();
}

void TVisualNote::AttachMoveGesture(QWidget* control)
{
    control->installEventFilter(this);
    movers_.append(control);
}

void TVisualNote::AttachToDesktop()
{
    DesktopLayer().Place(this, TDesktopPlace::Desktop);
}

void TVisualNote::SetColorText(const QString& colorText)
{
    color_ = ToQColor(TextToColor(colorText));
    ColorChanged();
    update();
}

QRect TVisualNote::TextArea() const
{
    return QRect(3, 27, width() - 7, height() - 31);
}

void TVisualNote::PlaceFromNote(QPoint position, TNote* note)
{
    Note = note;
    const QRect stored = ShownNoteBounds(position.x(), position.y(), note->Width, note->Height, minimumSize(),
                                         QGuiApplication::primaryScreen()->virtualSize());
    const QRect shown(LogicalFromScreenPixels(stored.topLeft()), stored.size());
    setGeometry(QRect(ReachablePlace(shown, AvailableScreenAreas()), shown.size()));
}

void TVisualNote::resizeEvent(QResizeEvent* event)
{
    btnEdit->move(width() - 37, 3);
    btnClose->move(width() - 18, 3);
    Edges->Fit(size());
    QWidget::resizeEvent(event);
}

std::optional<TVisualNote::TGesture> TVisualNote::GestureAt(const QObject* control, QPointF position) const
{
    if (control == Edges) {
        if (const auto edge = Edges->EdgeAt(Edges->mapToParent(position.toPoint())))
            return TGesture {true, *edge};
        return std::nullopt;
    }
    // A press that reaches the window from one of its parts (a disabled button passes its presses on) is not
    // one on the pin bar.
    if (control == this && (childAt(position.toPoint()) || !PinBar().contains(position.toPoint())))
        return std::nullopt;
    if (control == this || movers_.contains(control))
        return TGesture {};
    return std::nullopt;
}

bool TVisualNote::eventFilter(QObject* watched, QEvent* event)
{
    return Gesture(watched, event) || QWidget::eventFilter(watched, event);
}

void TVisualNote::mousePressEvent(QMouseEvent* event)
{
    if (!Gesture(this, event))
        QWidget::mousePressEvent(event);
}

void TVisualNote::mouseMoveEvent(QMouseEvent* event)
{
    if (!Gesture(this, event))
        QWidget::mouseMoveEvent(event);
}

void TVisualNote::mouseReleaseEvent(QMouseEvent* event)
{
    if (!Gesture(this, event))
        QWidget::mouseReleaseEvent(event);
}

bool TVisualNote::Gesture(const QObject* control, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto gesture = GestureAt(control, static_cast<QMouseEvent*>(event)->position());
        if (!gesture)
            return false;
        if (active_)
            return true;
        if (!gesture->resize && !DesktopLayer().PlacesWindows()) {
            // The compositor moves the window; the stored place stays, as the window's place is unknown.
            if (QWindow* window = windowHandle())
                window->startSystemMove();
            return true;
        }
        active_ = control;
        gesture_ = *gesture;
        if (!gesture->resize) {
            DragPoint = Cursor().Pos();
            raise();
        }
        return true;
    }
    case QEvent::MouseMove:
        if (active_ != control)
            return false;
        if (gesture_.resize)
            ResizeStep(gesture_.edge);
        else
            MoveStep();
        return true;
    case QEvent::MouseButtonRelease:
        if (active_ != control)
            return false;
        active_ = nullptr;
        if (gesture_.resize)
            StripMouseUp(gesture_.edge);
        else
            Note->SetPosition(ScreenPixelsFromLogical(geometry().topLeft()));
        return true;
    default:
        return false;
    }
}

void TVisualNote::MoveStep()
{
    const QPoint cursor = Cursor().Pos();
    setGeometry(QRect(geometry().topLeft() + (cursor - DragPoint), size()));
    DragPoint = cursor;
}

void TVisualNote::ResizeStep(TResizeEdge edge)
{
    setGeometry(ResizedBounds(edge, geometry(), Cursor().Pos(), minimumSize()));
}

void TVisualNote::StripMouseUp(TResizeEdge edge)
{
    Note->SetSize(QPoint(width(), height()));
    if (MovesTopLeft(edge) && DesktopLayer().PlacesWindows())
        Note->SetPosition(ScreenPixelsFromLogical(geometry().topLeft()));
}

void TVisualNote::btnEditClick()
{
    try {
        Note->Update(true);
    } catch (const std::exception& error) {
        ShowUncaughtError(ErrorText(error));
    }
}

void TVisualNote::btnStickClick()
{
    stuck_ = !stuck_;
    PlaceByStick();
    btnStick->SetPicture(TImgButton::Hover, LoadPicture(stuck_ ? QStringLiteral("P1") : QStringLiteral("P2")));
    NameStickButton();
}

void TVisualNote::NameStickButton()
{
    btnStick->setAccessibleName(stuck_ ? QStringLiteral("Odłóż na pulpit") : QStringLiteral("Pokaż nad oknami"));
    btnStick->setAccessibleDescription(stuck_ ? QStringLiteral("Notatka wraca pod inne okna")
                                              : QStringLiteral("Notatka staje nad wszystkimi oknami"));
}

void TVisualNote::NameAfterText(const QString& kind, const QString& text)
{
    // The beginning only: a screen reader reads the name at every visit of the window. A note may hold a
    // megabyte; only its start is looked at.
    constexpr int shownCharacters = 40;
    QString beginning = text.left(qsizetype(4) * shownCharacters).simplified();
    if (beginning.size() > shownCharacters)
        beginning = beginning.left(shownCharacters).trimmed() + QChar(0x2026);
    const QString name = beginning.isEmpty() ? kind : kind + QStringLiteral(": ") + beginning;
    setAccessibleName(name);
}

void TVisualNote::PlaceByStick()
{
    DesktopLayer().Place(this, stuck_ ? TDesktopPlace::OnTop : TDesktopPlace::Desktop);
}

void TVisualNote::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    PaintFrame(painter, *this, 1);
    const QPixmap pin = LoadPicture(QStringLiteral("pinezka"));
    painter.drawPixmap(
        QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, pin.deviceIndependentSize().toSize(), PinBar()), pin);
}

void TVisualNote::closeEvent(QCloseEvent* event)
{
    // Only the close button deletes a note: a session that ends asks every window to close.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    // The collector removes the note with this window a moment later, outside this event, once its file went
    // to the bin; the window stays until then, so a note whose file cannot go stays on screen.
    Note->Discarded = true;
    Note->Finish();
    event->ignore();
}
