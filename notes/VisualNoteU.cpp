#include "notes/VisualNoteU.h"

#include "base/ErrorU.h"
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
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWindow>

TVisualNote::TVisualNote() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), color_(0xFAFF95)
{
    // Closing a note deletes it; it must never end the program, whose main window may be hidden.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);

    // Created in this order, so that a corner lies above the edges and the pin bar it overlaps.
    Pinezka = new QLabel(this);
    Pinezka->setPixmap(LoadPicture(QStringLiteral("pinezka")));
    Pinezka->setAlignment(Qt::AlignCenter);
    AttachMoveGesture(Pinezka);
    btnEdit = new TImgButton(QStringLiteral("note_edit"), this);
    btnClose = new TImgButton(QStringLiteral("note_close"), this);
    btnEdit->setCursor(Qt::PointingHandCursor);
    btnClose->setCursor(Qt::PointingHandCursor);
    connect(btnEdit, &QAbstractButton::clicked, this, &TVisualNote::btnEditClick);
    connect(btnClose, &QAbstractButton::clicked, this, &QWidget::close);
    pasekPrawa = AddStrip("pasekPrawa", TResizeEdge::Right, Qt::SizeHorCursor);
    pasekLewa = AddStrip("pasekLewa", TResizeEdge::Left, Qt::SizeHorCursor);
    pasekGora = AddStrip("pasekGora", TResizeEdge::Top, Qt::SizeVerCursor);
    pasekDol = AddStrip("pasekDol", TResizeEdge::Bottom, Qt::SizeVerCursor);
    pasekRog = AddStrip("pasekRog", TResizeEdge::BottomRight, Qt::SizeFDiagCursor);
    pasekRogLD = AddStrip("pasekRogLD", TResizeEdge::BottomLeft, Qt::SizeBDiagCursor);
    pasekRogLG = AddStrip("pasekRogLG", TResizeEdge::TopLeft, Qt::SizeFDiagCursor);
    pasekRogPG = AddStrip("pasekRogPG", TResizeEdge::TopRight, Qt::SizeBDiagCursor);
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

QWidget* TVisualNote::AddStrip(const char* name, TResizeEdge edge, Qt::CursorShape shape)
{
    auto* strip = new QWidget(this);
    strip->setObjectName(QLatin1String(name));
    strip->setCursor(shape);
    strip->installEventFilter(this);
    gestures_.insert(strip, {true, edge});
    strips_.append(strip);
    return strip;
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
    for (QWidget* strip : std::as_const(strips_))
        strip->raise();
    if (btnStick)
        btnStick->raise();
}

void TVisualNote::AttachMoveGesture(QWidget* control)
{
    control->installEventFilter(this);
    gestures_.insert(control, {false, TResizeEdge::Right});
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
    const int w = width(), h = height();
    pasekGora->setGeometry(0, 0, w, 2);
    Pinezka->setGeometry(0, 2, w, 22);
    btnEdit->move(w - 37, 3);
    btnClose->move(w - 18, 3);
    pasekPrawa->setGeometry(w - 7, 24, 7, h - 28);
    pasekLewa->setGeometry(0, 24, 7, h - 28);
    pasekDol->setGeometry(0, h - 4, w, 4);
    // The corners reach a little beyond the window, as they were drawn.
    pasekRog->setGeometry(w - 11, h - 12, 14, 14);
    pasekRogLD->setGeometry(-2, h - 11, 14, 14);
    pasekRogLG->setGeometry(-3, -2, 14, 14);
    pasekRogPG->setGeometry(w - 7, -3, 16, 11);
    QWidget::resizeEvent(event);
}

bool TVisualNote::eventFilter(QObject* watched, QEvent* event)
{
    const auto gesture = gestures_.constFind(watched);
    if (gesture == gestures_.constEnd())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (active_)
            return true;
        if (!gesture->resize && !DesktopLayer().PlacesWindows()) {
            // The compositor moves the window; the stored place stays, as the window's place is unknown.
            if (QWindow* window = windowHandle())
                window->startSystemMove();
            return true;
        }
        active_ = watched;
        if (!gesture->resize) {
            DragPoint = Cursor().Pos();
            raise();
        }
        return true;
    case QEvent::MouseMove:
        if (active_ != watched)
            return false;
        if (gesture->resize)
            ResizeStep(gesture->edge);
        else
            MoveStep();
        return true;
    case QEvent::MouseButtonRelease:
        if (active_ != watched)
            return false;
        active_ = nullptr;
        if (gesture->resize)
            StripMouseUp(gesture->edge);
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
    QString beginning = text.left(4 * shownCharacters).simplified();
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
