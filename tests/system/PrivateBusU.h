/*
 * Starts a private dbus-daemon from a generated configuration and waits until it prints its
 * address, which the test can connect to. The policy in that configuration allows owning any name,
 * sending to any destination and eavesdropping. The destructor stops the daemon before the
 * temporary folder holding its socket and configuration is removed.
 */
#pragma once
// A D-Bus daemon of the test's own, on an address nobody else knows, ended when the object goes. Services
// that could be started on demand are looked for only in serviceDir.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TPrivateBus
{
public:
    explicit TPrivateBus(const QString& serviceDir = {})
    {
        const QString config = folder.path() + "/bus.conf";
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the bus configuration");
        // `unix:dir` lets the daemon create its socket under the temporary folder; the
        // `servicedir` line is written only when a folder is given.
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig>\n"
                   "  <type>session</type>\n"
                   "  <listen>unix:dir="
                   + folder.path().toUtf8() + "</listen>\n"
                   + (serviceDir.isEmpty() ? QByteArray() : "  <servicedir>" + serviceDir.toUtf8() + "</servicedir>\n")
                   + "  <policy context=\"default\">\n"
                     "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                     "    <allow eavesdrop=\"true\"/>\n"
                     "    <allow own=\"*\"/>\n"
                     "  </policy>\n"
                     "</busconfig>\n");
        file.close();
        // `--nofork` keeps the daemon as this process's child, so `terminate` reaches it;
        // `--print-address` writes the address to its standard output.
        daemon.start("dbus-daemon", {"--config-file=" + config, "--nofork", "--print-address"});
        // Waits up to 10 s for the first output; without it the test aborts.
        if (!daemon.waitForStarted() || !daemon.waitForReadyRead(10000))
            qFatal("the private dbus-daemon did not start");
        // The first output line, trimmed of its newline, is the address.
        address = QString::fromUtf8(daemon.readLine()).trimmed();
    }

    ~TPrivateBus()
    {
        daemon.terminate();
        daemon.waitForFinished();
    }

    // Declared before the process, so it is destroyed after the daemon has been stopped and the
    // socket is no longer in use.
    QTemporaryDir folder;
    QProcess daemon;
    QString address;
};
