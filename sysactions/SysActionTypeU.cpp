/*
 * Turns the numeric kind of a system action into its list caption, its category (ending the
 * session or using a path) and the texts for the countdown, a failed session request and a skipped
 * action, and cuts a path down to its file name. The switch-based texts are empty for the program
 * kinds.
 */
#include "sysactions/SysActionTypeU.h"

#include <QRegularExpression>

namespace {
// What was to happen, as the object of "Pominięto ...".
QString SessionActionObject(int kind)
{
    switch (kind) {
    case skShutdown:
        return QStringLiteral("zaplanowane wyłączenie komputera");
    case skRestart:
        return QStringLiteral("zaplanowany restart komputera");
    case skLogOff:
        return QStringLiteral("zaplanowane wylogowanie z konta");
    default: // no session action
        break;
    }
    return {};
}
}

QStringList SysActionCaptions()
{
    return {QStringLiteral("Wyłącz komputer"), QStringLiteral("Zrestartuj komputer"), QStringLiteral("Wyloguj"),
            QStringLiteral("Uruchom program"), QStringLiteral("Zamknij program")};
}

bool IsSysActionKind(int kind)
{
    // The enum's last member counts the kinds, so this accepts 0 to 4.
    return kind >= 0 && kind < SysActionKindCount;
}

bool EndsSession(int kind)
{
    return kind == skShutdown || kind == skRestart || kind == skLogOff;
}

bool UsesPath(int kind)
{
    return kind == skStartProgram || kind == skCloseProgram;
}

QString CountdownSentence(int kind)
{
    switch (kind) {
    case skShutdown:
        return QStringLiteral("Zaplanowane wyłączenie komputera nastąpi za:");
    case skRestart:
        return QStringLiteral("Zaplanowany restart komputera nastąpi za:");
    case skLogOff:
        return QStringLiteral("Zaplanowane wylogowanie z konta nastąpi za:");
    default: // no session action
        break;
    }
    return {};
}

QString SessionFailurePrefix(int kind)
{
    switch (kind) {
    case skShutdown:
        return QStringLiteral("Nie udało się wyłączyć komputera: ");
    case skRestart:
        return QStringLiteral("Nie udało się zrestartować komputera: ");
    case skLogOff:
        return QStringLiteral("Nie udało się wylogować: ");
    default: // no session action
        break;
    }
    return {};
}

QString SkippedActionText(int kind, const QString& dateText, const QString& timeText)
{
    return QStringLiteral("Pominięto %1 na %2 godz. %3: o tej porze komputer był wyłączony lub uśpiony.")
        .arg(SessionActionObject(kind), dateText, timeText);
}

QString PathFileName(const QString& path)
{
    static const QRegularExpression windowsStyle(QStringLiteral("^([A-Za-z]:|\\\\\\\\)"));
    // A path without a drive letter or a leading double backslash splits at '/' only:
    // "/usr/bin/gedit" gives "gedit", and with no '/' lastIndexOf gives -1 and the whole path is
    // kept.
    if (!windowsStyle.match(path).hasMatch())
        return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    static const QRegularExpression separator(QStringLiteral("[\\\\/:]"));
    // A Windows-style path also splits at '\' and ':': C:\Tools\app.exe gives app.exe, as does
    // C:app.exe.
    return path.mid(path.lastIndexOf(separator) + 1);
}
