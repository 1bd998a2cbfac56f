// A stand-in for logind on the private system bus of an end-to-end case. It answers CanPowerOff and CanReboot
// as told, ends nothing, and writes every request it gets to a log, one line each, with the files that the
// watched folder held at that moment.
//
//   standin_logind --log FILE [--answer yes|no|challenge|na] [--watch FOLDER]

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {
// Set in main from the command line before any object is registered. The "yes" here is only passed
// to the parser as the default of --answer, and main then overwrites it with the option's value.
QString logPath, watchPath, answer = QStringLiteral("yes");

// Spells a bool the same way in every log entry, so a case can match the exact line.
QString Flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Opens the log anew for every line and appends to it, so nothing stays open between requests; if
// the file cannot be opened, that line is lost. With --watch, the folder's file names are added in
// name order, e.g. "Reboot interactive=false files=a,b", so a case sees what existed when the
// request came.
void Log(const QString& line)
{
    QString entry = line;
    if (!watchPath.isEmpty())
        entry += QStringLiteral(" files=") + QDir(watchPath).entryList(QDir::Files, QDir::Name).join(QLatin1Char(','));
    QFile log(logPath);
    if (log.open(QIODevice::Append))
        log.write(entry.toUtf8() + '\n');
}

// main exports every public slot of this object as a method at /org/freedesktop/login1, under the
// Manager interface named above.
class TManager final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public slots:
    // Returns the --answer text unchecked, so a case can offer any value it likes.
    QString CanPowerOff()
    {
        Log(QStringLiteral("CanPowerOff"));
        return answer;
    }
    QString CanReboot()
    {
        Log(QStringLiteral("CanReboot"));
        return answer;
    }
    // Only logs the request: nothing is powered off, and the case reads the interactive flag from
    // the log.
    void PowerOff(bool interactive) { Log(QStringLiteral("PowerOff interactive=") + Flag(interactive)); }
    void Reboot(bool interactive) { Log(QStringLiteral("Reboot interactive=") + Flag(interactive)); }
    // Every pid gets the same session path, which main also registers for TSession, so a later
    // Terminate on that path reaches it.
    QDBusObjectPath GetSessionByPID(uint pid)
    {
        Log(QStringLiteral("GetSessionByPID %1").arg(pid));
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/login1/session/c1"));
    }
};

class TSession final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")

public slots:
    // Only logs the request; no session ends.
    void Terminate() { Log(QStringLiteral("Terminate")); }
};
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({QStringLiteral("log"), QStringLiteral("where requests are written"), QStringLiteral("file")});
    options.addOption({QStringLiteral("answer"), QStringLiteral("the answer to CanPowerOff and CanReboot"),
                       QStringLiteral("answer"), answer});
    options.addOption(
        {QStringLiteral("watch"), QStringLiteral("a folder whose files are logged"), QStringLiteral("folder")});
    options.process(app);
    logPath = options.value(QStringLiteral("log"));
    watchPath = options.value(QStringLiteral("watch"));
    answer = options.value(QStringLiteral("answer"));
    // Exit status 2 means bad use, and 1 means the bus refused the objects or the name.
    if (logPath.isEmpty()) {
        std::fprintf(stderr, "--log is required\n");
        return 2;
    }

    // Only ever the private system bus of a case, never the machine's own.
    const QByteArray address = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    // An unset address is refused too, because systemBus() would then reach the machine's default
    // system bus.
    if (address.isEmpty() || address.contains("/run/dbus/system_bus_socket")) {
        std::fprintf(stderr, "DBUS_SYSTEM_BUS_ADDRESS must name a private bus\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::systemBus();
    TManager manager;
    TSession session;
    // Both paths are registered before the name is requested, so a client that sees the name
    // appear finds its objects already answering.
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/login1"), &manager, QDBusConnection::ExportAllSlots)
        || !bus.registerObject(QStringLiteral("/org/freedesktop/login1/session/c1"), &session,
                               QDBusConnection::ExportAllSlots)
        || !bus.registerService(QStringLiteral("org.freedesktop.login1"))) {
        std::fprintf(stderr, "cannot take org.freedesktop.login1: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    // Written only once everything is registered, so a case can wait for this line before it
    // calls.
    Log(QStringLiteral("ready"));
    return app.exec();
}

#include "standin_logind.moc"
