/*
 * Builds the update window's labels in MakeParts and switches them between two layouts.
 * ShowChecking shows a wrapping line of progress. ShowVersion shows the found text, the version
 * and the download link. checking_ records which layout is up, so EndChecking hides only the
 * checking view and never a version shown meanwhile. Both Show methods call CreateControls before
 * touching a label, since the labels start as null, and both end in ShowInFront, which sets
 * modality and activation. The download label works as a link through eventFilter.
 */
#include "app/UpdateFormU.h"

#include "app/OpenLinkU.h"
#include "app/SettingsU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/PicturesU.h"
#include "windowkit/ThemeU.h"
#include "windowkit/WindowHelpersU.h"

#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

// UpdateU uses this without a null check, so it must be set before any update check runs.
TfrmUpdate* frmUpdate = nullptr;

namespace {
// Places in client pixels. downloadPlace.y is only the lowest the link may sit; a wrapped version
// pushes it down.
const QColor lime(0x00, 0xff, 0x00);
const QPoint textPlace(101, 20);
const QPoint versionPlace(265, 20);
const QPoint downloadPlace(154, 47);

QFont UnderlinedFont(QFont font)
{
    font.setUnderline(true);
    return font;
}
}

namespace {
const QString newVersionTitle = QStringLiteral("Nowa wersja");
const QString checkingTitle = QStringLiteral("Sprawdzanie aktualizacji");
const QString foundText = QStringLiteral("Znaleziono nową wersję: ");
}

TfrmUpdate::TfrmUpdate() : TFramedWindow(QSize(299, 124), 1)
{
    setWindowTitle(newVersionTitle);
}

void TfrmUpdate::MakeParts()
{
    QWidget* client = Client();

    Background = NewPanelBackground(client);

    imgIcon = NewPictureLabel(client, {4, 30, 82, 82}, QStringLiteral("globe"));

    Label1 = NewLabel(client, {5, 0}, newVersionTitle, ArialFont(11), Qt::white);
    lblText = NewLabel(client, textPlace, foundText, ArialFont(13, true), Qt::white);
    lblWersja = NewLabel(client, versionPlace, VersionText(), ArialFont(13, true), lime);
    // A label, not a button: eventFilter turns a release on it into lblDownloadClick.
    lblDownload = NewLabel(client, downloadPlace, QStringLiteral("POBIERZ"), UnderlinedFont(ArialFont(13, true)), lime);
    lblDownload->setCursor(Qt::PointingHandCursor);
    lblDownload->installEventFilter(this);

    btnClose = new TImgButton(QStringLiteral("btnClose"), client);
    btnClose->move(285, 0);
    connect(btnClose, &TImgButton::clicked, this, &TfrmUpdate::btnCloseClick);
}

void TfrmUpdate::ShowChecking()
{
    CreateControls();
    SetTitle(checkingTitle);
    lblText->setWordWrap(true);
    lblText->setText(QStringLiteral("Sprawdzam, czy jest nowa wersja…"));
    // The checking text fills the client from textPlace to 4 px short of the right and bottom
    // edges, so a long line wraps inside the window.
    lblText->setGeometry(QRect(textPlace, QPoint(Client()->width() - 4, Client()->height() - 4)));
    lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblWersja->hide();
    lblDownload->hide();
    checking_ = true;
    ShowInFront(false);
}

void TfrmUpdate::EndChecking()
{
    // ShowVersion clears checking_, so EndChecking after it leaves the version window open.
    if (checking_)
        hide();
    checking_ = false;
}

void TfrmUpdate::ShowVersion(const QString& version, bool modal)
{
    CreateControls();
    checking_ = false;
    SetTitle(newVersionTitle);
    // This undoes the checking layout: without wrapping and after adjustSize, lblText is one line
    // again, and SetVersionText relies on its bottom edge.
    lblText->setWordWrap(false);
    lblText->setText(foundText);
    lblText->move(textPlace);
    lblText->adjustSize();
    lblWersja->show();
    lblDownload->show();
    SetVersionText(version);
    ShowInFront(modal);
}

void TfrmUpdate::SetTitle(const QString& title)
{
    setWindowTitle(title);
    Label1->setText(title);
    Label1->adjustSize();
}

void TfrmUpdate::ShowInFront(bool modal)
{
    const Qt::WindowModality modality = modal ? Qt::ApplicationModal : Qt::NonModal;
    // The window is hidden only when the modality differs, so showing it again with the same
    // modality keeps it on screen.
    if (windowModality() != modality) {
        // Modality can change only while the window is hidden.
        hide();
        setWindowModality(modality);
    }
    // Shown by the background check, the window must not take the keyboard from whatever the user is typing
    // into; asked for from the menu, it comes with the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating, !modal);
    show();
    raise();
    if (modal)
        activateWindow();
}

void TfrmUpdate::SetVersionText(const QString& version)
{
    // A line break in the published text would push the rest out of the window.
    QString line = version;
    // This replaces every control character, such as a tab, carriage return or line feed, with a
    // space, so the text stays a single line until it is wrapped on purpose.
    for (QChar& ch : line) {
        if (ch.category() == QChar::Other_Control)
            ch = QLatin1Char(' ');
    }
    lblWersja->setWordWrap(false);
    lblWersja->move(versionPlace);
    lblWersja->setText(line);
    lblWersja->adjustSize();
    const int right = Client()->width() - 2;
    // If the label ends past 2 px short of the client's right edge, the version moves below
    // lblText. It starts at lblText's x, is as wide as the room left, and is as tall as the line
    // count WrapLabelText returns times the line spacing.
    if (lblWersja->geometry().right() > right) {
        lblWersja->setWordWrap(true);
        lblWersja->setGeometry(lblText->x(), lblText->geometry().bottom() + 1, right - lblText->x(), 0);
        const int lines = WrapLabelText(lblWersja, line);
        lblWersja->resize(lblWersja->width(), lines * lblWersja->fontMetrics().lineSpacing());
    }
    // An unwrapped version at y 20 ends above 43, so the link stays at y 47. A wrapped one pushes
    // the link to 4 px below its bottom.
    lblDownload->move(downloadPlace.x(), std::max(downloadPlace.y(), lblWersja->geometry().bottom() + 4));
}

void TfrmUpdate::btnCloseClick()
{
    hide();
}

void TfrmUpdate::lblDownloadClick()
{
    OpenLink(DownloadUrl());
}

bool TfrmUpdate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblDownload && event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::LeftButton && lblDownload->rect().contains(release->position().toPoint()))
            lblDownloadClick();
        // Every release on the label is consumed, but only a left-button release inside it counts,
        // so dragging off the label cancels the click.
        return true;
    }
    return TFramedWindow::eventFilter(watched, event);
}
