#include "reminders/VisualDialogU.h"

#include "app/OnTopU.h"
#include "app/WindowHelpersU.h"
#include "reminders/RemindDialogIcons.h"
#include "reminders/RemindDlgU.h"
#include "system/ClockU.h"
#include "system/ImgButtonU.h"
#include "system/PicturesU.h"
#include "system/SoundU.h"
#include "system/ThemeU.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>

namespace {
constexpr int textHeight = 129;
constexpr int lateHeight = 16;
}

TVisualDialog::TVisualDialog() : TFramedWindow(QSize(367, 179), 1, Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Przypomnienie"));
    OnTop = new TOnTop(this);
    QWidget* client = Client();

    Background = NewPanelBackground(client);

    imgIcon = new QLabel(client);
    imgIcon->setGeometry(5, 48, 82, 82);
    imgIcon->setAlignment(Qt::AlignCenter);

    Label1 = NewLabel(client, {3, 0}, QStringLiteral("Przypomnienie"), ArialFont(11));

    lblText = new QLabel(client);
    lblText->setGeometry(99, 23, 266, textHeight);
    lblText->setTextFormat(Qt::PlainText);
    lblText->setWordWrap(true);
    lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblText->setFont(ArialFont(13, true));
    lblText->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    lblLate = new QLabel(client);
    lblLate->setGeometry(99, 23 + textHeight - lateHeight, 266, lateHeight);
    lblLate->setTextFormat(Qt::PlainText);
    lblLate->setFont(ArialFont(11));
    lblLate->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Theme::TextMuted.name()));
    lblLate->hide();

    cbSnooze = new QComboBox(client);
    cbSnooze->setGeometry(99, 154, 74, 21);
    cbSnooze->setFont(ArialFont(11));
    for (int minutes : SnoozeMinutes())
        cbSnooze->addItem(minutes < 60 ? QStringLiteral("%1 minut").arg(minutes) : QStringLiteral("1 godzina"));
    cbSnooze->setCurrentIndex(int(SnoozeMinutes().indexOf(10)));
    cbSnooze->setFocusPolicy(Qt::NoFocus);

    btnSnooze = new TImgButton(QStringLiteral("btnOdloz"), client);
    btnSnooze->move(180, 152);
    connect(btnSnooze, &TImgButton::clicked, this, &TVisualDialog::btnSnoozeClick);

    btnClose = new TImgButton(QStringLiteral("btnZamknij"), client);
    btnClose->move(268, 152);
    connect(btnClose, &TImgButton::clicked, this, &TVisualDialog::btnCloseClick);

    tSnooze.setInterval(1000);
    connect(&tSnooze, &QTimer::timeout, this, &TVisualDialog::tSnoozeTimer);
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
    tSnooze.stop();
    const QString late = reminder->Form().LateNote(Clock().Now());
    lblLate->setText(late);
    lblLate->setVisible(!late.isEmpty());
    lblText->resize(lblText->width(), late.isEmpty() ? textHeight : textHeight - lateHeight);
    WrapLabelText(lblText, text);
    ShowFittedPicture(imgIcon, IconToName(icon));
    OnTop->Show();
    PlayAlertOnce();
}

void TVisualDialog::PlayAlertOnce()
{
    // The watcher shows every due reminder in one pass; their pop-ups share the sound of that pass.
    static bool pending = false;
    if (std::exchange(pending, true))
        return;
    QTimer::singleShot(0, [] {
        pending = false;
        Sound().PlayAlert();
    });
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
    SnoozedUntil = Clock().Now().addSecs(SnoozeMinutes().value(cbSnooze->currentIndex(), 10) * 60);
    tSnooze.start();
}

void TVisualDialog::tSnoozeTimer()
{
    if (Clock().Now() < SnoozedUntil)
        return;
    tSnooze.stop();
    // Shown again through the reminder, so that an edit made meanwhile shows.
    if (Reminder)
        Reminder->Execute();
}

void TVisualDialog::closeEvent(QCloseEvent* event)
{
    // Only "Zamknij" dismisses a reminder: a session that ends must not delete one nobody saw.
    event->ignore();
}
