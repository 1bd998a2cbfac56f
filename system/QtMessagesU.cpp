#include "system/QtMessagesU.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

namespace {
// Each "\r" or "\r\n" is a line break.
QString PlainLines(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QMessageBox::Icon BoxIcon(TMsgIcon icon)
{
    switch (icon) {
    case TMsgIcon::Information:
        return QMessageBox::Information;
    case TMsgIcon::Warning:
        return QMessageBox::Warning;
    case TMsgIcon::Error:
        return QMessageBox::Critical;
    case TMsgIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Placed by the program, not left to the window system, which may put it in a corner of the screen. The box
// takes its final size only as it is shown.
class TPlacedMessageBox final : public QMessageBox
{
public:
    TPlacedMessageBox(TMsgIcon icon, const QString& caption, const QString& text, QWidget* owner,
                      QMessageBox::StandardButtons buttons = QMessageBox::Ok)
        : QMessageBox(BoxIcon(icon), caption, PlainLines(text), buttons, owner), owner_(owner)
    {
        // Over the window it speaks of, and above the program's windows that stay on top (editors, pop-ups),
        // which would otherwise hide it.
        setWindowFlag(Qt::WindowStaysOnTopHint);
        setTextFormat(Qt::PlainText);
        // A message that comes while none of the program's windows is active was not asked for here: a
        // timer of the program raised it, or the user works in another program. It shows without taking the
        // keyboard, so that no key meant for elsewhere lands in it (a space would close it unread). Qt asks
        // the window manager to activate a modal window as it maps it; a window that refuses the focus then
        // is left alone. Once it is on the screen it takes the focus again: a click or the window manager's
        // keys give it the keyboard.
        if (!QApplication::activeWindow()) {
            setAttribute(Qt::WA_ShowWithoutActivating);
            setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        }
        // An address the desktop could not open, or a reason to look up, can be copied from the box.
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The window system draws the caption in its title bar beside its buttons and cuts it short there
        // when the box is only as wide as a short text: the text is given room for the whole caption.
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            label->setMinimumWidth(CaptionWidth(caption) - TextIndent);
    }

    // How wide a box must be for its title bar to show the whole caption.
    static int CaptionWidth(const QString& caption)
    {
        QFont title = QApplication::font();
        title.setBold(true);
        return QFontMetrics(title).horizontalAdvance(caption) + TitleBarButtons;
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        move(MessageBoxPlace(frameGeometry().size(), owner_));
        if (testAttribute(Qt::WA_ShowWithoutActivating))
            windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Exposed after it was mapped, when the request to activate it has gone out already.
        if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
            windowHandle()->removeEventFilter(this);
            windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
        }
        return QMessageBox::eventFilter(watched, event);
    }

private:
    // The window system's icon and buttons in a title bar, and the margin and icon left of the box's text.
    static constexpr int TitleBarButtons = 140;
    static constexpr int TextIndent = 80;

    QWidget* owner_;
};

// The window the message belongs to: the modal window that waits for it (an editor, even when the window
// system never gave it the focus), else the active window, else none.
QWidget* Owner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}
}

QPoint MessageBoxPlace(const QSize& box, const QWidget* owner)
{
    const QRect over
        = owner && owner->isVisible() ? owner->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
    return over.center() - QRect(QPoint(0, 0), box).center();
}

void TQtMessages::Show(const QString& text, const QString& caption, TMsgIcon icon)
{
    TPlacedMessageBox box(icon, caption, text, Owner());
    box.exec();
}

void TQtMessages::Notify(const QString& text, const QString& caption, TMsgIcon icon)
{
    auto* box = new TPlacedMessageBox(icon, caption, text, nullptr);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setAttribute(Qt::WA_QuitOnClose, false);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

bool TQtMessages::Ask(const QString& text, const QString& caption)
{
    TPlacedMessageBox box(TMsgIcon::Question, caption, text, Owner(), QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Tak"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nie"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
