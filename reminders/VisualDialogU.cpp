#include "reminders/VisualDialogU.h"

#include "reminders/RemindDialogIcons.h"
#include "reminders/RemindDlgU.h"
#include "system/ClockU.h"
#include "tasks/TaskListU.h"
#include "windowkit/AlertWhenDrawnU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/OnTopU.h"
#include "windowkit/PicturesU.h"
#include "windowkit/ThemeU.h"
#include "windowkit/WindowHelpersU.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr QSize baseClient(367, 179);
constexpr int textLeft = 99, textTop = 23, textWidth = 266;
// The message's room in a pop-up of the base size: it ends a little above the snooze list and the buttons.
constexpr int baseTextHeight = 125;
constexpr int lateHeight = 16;
// A longer message makes the pop-up taller up to this height of text (about twenty lines), and scrolls
// beyond it.
constexpr int maxTextHeight = 320;
constexpr int scrollBarWidth = 12;
constexpr int comboTop = 154, buttonsTop = 152;
}

TVisualDialog::TVisualDialog() : TFramedWindow(baseClient, 1, Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Przypomnienie"));
    OnTop = new TOnTop(this);
    QWidget* client = Client();

    // Its picture is given at every show, stretched to the pop-up's height then.
    Background = new QLabel(client);
    AttachBackgroundDrag(Background);

    imgIcon = new QLabel(client);
    imgIcon->setGeometry(5, 48, 82, 82);
    imgIcon->setAlignment(Qt::AlignCenter);

    Label1 = NewLabel(client, {3, 0}, QStringLiteral("Przypomnienie"), ArialFont(11));

    sbText = new QScrollArea(client);
    sbText->setFrameShape(QFrame::NoFrame);
    sbText->setFocusPolicy(Qt::NoFocus);
    sbText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbText->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }") + ScrollBarStyle());
    sbText->viewport()->setAutoFillBackground(false);
    lblText = new QLabel;
    lblText->setTextFormat(Qt::PlainText);
    lblText->setWordWrap(true);
    lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblText->setFont(ArialFont(13, true));
    lblText->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    sbText->setWidget(lblText);

    lblLate = new QLabel(client);
    lblLate->setTextFormat(Qt::PlainText);
    lblLate->setFont(ArialFont(11));
    lblLate->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Theme::TextMuted.name()));
    lblLate->hide();

    cbSnooze = new QComboBox(client);
    cbSnooze->setFont(ArialFont(11));
    for (int minutes : SnoozeMinutes())
        cbSnooze->addItem(minutes < 60 ? QStringLiteral("%1 minut").arg(minutes) : QStringLiteral("1 godzina"));
    cbSnooze->setCurrentIndex(int(SnoozeMinutes().indexOf(10)));
    cbSnooze->setFocusPolicy(Qt::NoFocus);

    btnSnooze = new TImgButton(QStringLiteral("btnOdloz"), client);
    connect(btnSnooze, &TImgButton::clicked, this, &TVisualDialog::btnSnoozeClick);

    btnClose = new TImgButton(QStringLiteral("btnZamknij"), client);
    connect(btnClose, &TImgButton::clicked, this, &TVisualDialog::btnCloseClick);
    LayOut(0, false);

    tSnooze.setInterval(1000);
    connect(&tSnooze, &QTimer::timeout, this, &TVisualDialog::tSnoozeTimer);
}

void TVisualDialog::LayOut(int textHeight, bool late)
{
    const int lateRoom = late ? lateHeight : 0;
    const int room = std::clamp(textHeight, baseTextHeight - lateRoom, maxTextHeight);
    const int grown = room + lateRoom - baseTextHeight;
    sbText->setGeometry(textLeft, textTop, textWidth, room);
    lblLate->setGeometry(textLeft, textTop + room, textWidth, lateHeight);
    cbSnooze->setGeometry(99, comboTop + grown, 74, 21);
    btnSnooze->move(180, buttonsTop + grown);
    btnClose->move(268, buttonsTop + grown);
    ResizeClient(baseClient + QSize(0, grown));
    Background->setGeometry(0, 0, baseClient.width() + 2, baseClient.height() + 2 + grown);
}

void TVisualDialog::FillText(const QString& text, bool late)
{
    // Wrapped for the whole width first; a message taller than the pop-up can grow is wrapped again
    // beside the scroll bar.
    int width = textWidth;
    lblText->setFixedWidth(width);
    WrapLabelText(lblText, text);
    if (lblText->heightForWidth(width) > maxTextHeight) {
        width -= scrollBarWidth;
        lblText->setFixedWidth(width);
        WrapLabelText(lblText, text);
    }
    const int height = lblText->heightForWidth(width);
    lblText->setFixedHeight(height);
    LayOut(height, late);
    sbText->verticalScrollBar()->setValue(0);
    Background->setPixmap(StretchedPicture(QStringLiteral("panel_background"), Background->height()));
}

TVisualDialog::~TVisualDialog() = default;

const QList<int>& TVisualDialog::SnoozeMinutes()
{
    static const QList<int> minutes {5, 10, 30, 60};
    return minutes;
}

void TVisualDialog::ShowReminder(const QString& text, TRemindDlg* reminder, int icon)
{
    Reminder = reminder;
    if (tSnooze.isActive()) {
        tSnooze.stop();
        RefreshReminderRow();
    }
    const TReminderForm& form = reminder->Form();
    const QString late = form.LateNote(Clock().Now());
    lblLate->setText(late);
    lblLate->setVisible(!late.isEmpty());
    FillText(text, !late.isEmpty());
    ShowFittedPicture(imgIcon, IconToName(icon));
    OnTop->Show(form.DueWallTime());
    PlayAlertOnce();
}

void TVisualDialog::PlayAlertOnce()
{
    // The watcher shows every due reminder in one pass; their pop-ups share the sound of that pass, which
    // waits for the first of them to be drawn.
    static bool pending = false;
    if (std::exchange(pending, true))
        return;
    QTimer::singleShot(0, [] { pending = false; });
    PlayAlertWhenDrawn(this);
}

void TVisualDialog::btnCloseClick()
{
    hide();
    if (Reminder)
        Reminder->PopupClosed();
}

void TVisualDialog::btnSnoozeClick()
{
    hide();
    SnoozedUntil = Clock().Now().addSecs(qint64(SnoozeMinutes().value(cbSnooze->currentIndex(), 10)) * 60);
    tSnooze.start();
    RefreshReminderRow();
}

void TVisualDialog::RefreshReminderRow() const
{
    if (Reminder)
        Reminder->RefreshRow();
}

void TVisualDialog::tSnoozeTimer()
{
    if (Clock().Now() < SnoozedUntil)
        return;
    tSnooze.stop();
    RefreshReminderRow();
    // Shown again through the reminder, so that an edit made meanwhile shows.
    if (Reminder)
        Reminder->Execute();
}

void TVisualDialog::closeEvent(QCloseEvent* event)
{
    // Only "Zamknij" dismisses a reminder: a session that ends must not delete one nobody saw.
    event->ignore();
}
