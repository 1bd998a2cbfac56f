/*
 * Builds the about window from a fixed 400×200 picture and the links laid over it. The picture is
 * the loaded background with three caption-and-value rows painted onto it, using the e-mail and
 * home page read when the window is constructed. Two stretched picture buttons cover the e-mail
 * and home-page rows and open those links. Closing only hides the window. AboutWindow keeps one
 * instance through a QPointer; the pointer turns null when the window is destroyed, so the next
 * call builds a fresh window.
 */
#include "app/AboutU.h"

#include "app/OpenLinkU.h"
#include "app/SettingsU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/PicturesU.h"
#include "windowkit/ThemeU.h"
#include "windowkit/WindowHelpersU.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace {
const QString author = QStringLiteral("Zespół Stickora");
constexpr int rowsLeft = 129;
// The rows run from x 129 to 12 pixels short of the picture's 400-pixel right edge: 400 - 129 - 12
// = 259 pixels.
constexpr int rowsWidth = 400 - rowsLeft - 12;

// One row of the picture: a small caption above its value; the addresses are settings, so they are painted
// at run time rather than into the picture.
void PaintRow(QPainter& p, int top, const QString& caption, const QString& value, const QColor& valueColour)
{
    p.setFont(ArialFont(11));
    p.setPen(Theme::TextMuted);
    // The caption takes a 12-pixel band and the value the 13 pixels under it, so a row is 25
    // pixels high, the height of the link areas laid over it.
    p.drawText(QRect(rowsLeft, top, rowsWidth, 12), Qt::AlignLeft | Qt::AlignVCenter, caption);
    const QFont valueFont = ArialFont(13, true);
    p.setFont(valueFont);
    p.setPen(valueColour);
    // A value wider than 259 pixels is cut at the right with an ellipsis, so a long address never
    // runs past the picture.
    const QString shown = QFontMetrics(valueFont).elidedText(value, Qt::ElideRight, rowsWidth);
    p.drawText(QRect(rowsLeft, top + 12, rowsWidth, 13), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

QPixmap AboutPicture()
{
    QPixmap picture = LoadPicture(QStringLiteral("about_background"));
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The two link rows lie under the mail and URL areas of the window.
    PaintRow(p, 64, QStringLiteral("E-mail:"), AuthorEmail(), Theme::Accent);
    PaintRow(p, 102, QStringLiteral("Strona domowa:"), HomePage().toString(), Theme::Accent);
    PaintRow(p, 136, QStringLiteral("Autor:"), author, Theme::Text);
    return picture;
}

// The picture shows the link; the name says it to assistive technology.
TImgButton* NewLinkArea(QWidget* parent, const QRect& area, const QString& name)
{
    auto* link = new TImgButton(QString(), parent);
    link->setAccessibleName(name);
    link->SetStretch(true);
    link->setGeometry(area);
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

// QPointer becomes null when the window is deleted, which is what lets AboutWindow tell that it
// must build a new one.
QPointer<TfrmAbout> instance;
}

// The client area matches the 400×200 picture, inside a frame 2 pixels wide, and the window is
// kept above others.
TfrmAbout::TfrmAbout() : TFramedWindow(QSize(400, 200), 2, Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Autor"));
    QWidget* client = Client();

    background = new QLabel(client);
    background->setPixmap(AboutPicture());
    background->setGeometry(0, 0, 400, 200);
    AttachBackgroundDrag(background);

    btnClose = new TImgButton(QStringLiteral("btnClose"), client);
    btnClose->move(385, 1);
    connect(btnClose, &TImgButton::clicked, this, &TfrmAbout::btnCloseClick);

    // These rectangles must follow PaintRow's layout: x 129 is rowsLeft, and the tops 64 and 102
    // are the rows painted in AboutPicture. Moving a row there without moving its area here leaves
    // the click target off the text.
    mail = NewLinkArea(client, QRect(129, 64, 217, 25), QStringLiteral("E-mail: ") + AuthorEmail());
    connect(mail, &TImgButton::clicked, this, &TfrmAbout::mailClick);
    URL = NewLinkArea(client, QRect(129, 102, 220, 25), QStringLiteral("Strona domowa: ") + HomePage().toString());
    connect(URL, &TImgButton::clicked, this, &TfrmAbout::URLClick);
}

void TfrmAbout::ShowInFront()
{
    show();
    raise();
    activateWindow();
}

void TfrmAbout::btnCloseClick()
{
    hide();
}

void TfrmAbout::mailClick()
{
    OpenLink(AuthorMailUrl());
}

void TfrmAbout::URLClick()
{
    OpenLink(HomePage());
}

TfrmAbout* AboutWindow()
{
    // The window has no parent, so nothing deletes it when another window closes; closing it only
    // hides it.
    if (!instance)
        instance = new TfrmAbout;
    return instance;
}
