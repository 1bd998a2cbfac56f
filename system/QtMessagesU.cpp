#include "system/QtMessagesU.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QMessageBox::Icon BoxIcon(TMsgIcon icon)
{
    switch (icon) {
    case TMsgIcon::Information:
        return QMessageBox::Information;
    case TMsgIcon::Warning:
        return QMessageBox::Warning;
    case TMsgIcon::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}
}

void TQtMessages::Show(const QString& text, const QString& caption, TMsgIcon icon)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Over the window it speaks of, and above the program's windows that stay on top (editors, pop-ups),
    // which would otherwise hide it.
    QMessageBox box(BoxIcon(icon), caption, lines, QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
