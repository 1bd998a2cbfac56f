#include "system/QtMessagesU.h"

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
    QMessageBox box(BoxIcon(icon), caption, lines, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
