// A stand-in for a panel's notification area on the private session bus of an end-to-end case: it is the
// StatusNotifier watcher and, at once, a host registered with it, as a panel that starts late would be. Every
// item that registers is written to a log; the case's own call of ActivateItems clicks each of them.
//
//   standin_tray_host --log FILE

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {
// The well-known name that items look up in order to register.
const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
QString logPath;

// Appends one line and closes the file again; if the file cannot be opened, the line is dropped.
void Log(const QString& line)
{
    QFile log(logPath);
    if (log.open(QIODevice::Append))
        log.write(line.toUtf8() + '\n');
}

// Keeps the registered services in arrival order and always reports a host as registered. main
// exports its slots, signals and properties at /StatusNotifierWatcher.
class TWatcher final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)

public:
    QStringList RegisteredStatusNotifierItems() const { return items_; }
    bool IsStatusNotifierHostRegistered() const { return true; }
    int ProtocolVersion() const { return 0; }

public slots:
    // Appends without checking for a duplicate and never removes anything, so a service that
    // registers twice is activated twice.
    void RegisterStatusNotifierItem(const QString& service)
    {
        items_.append(service);
        Log(QStringLiteral("item ") + service);
        emit StatusNotifierItemRegistered(service);
    }
    // Only logged; the watcher keeps no list of hosts.
    void RegisterStatusNotifierHost(const QString& service) { Log(QStringLiteral("host ") + service); }

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();
    void StatusNotifierHostUnregistered();

private:
    QStringList items_;
};

// What the case asks of the host, as a user's click on the icons would.
class TControl final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "example.stickora.TrayHostStandIn")

public:
    // Holds a reference, so the watcher must outlive this object; in main the watcher is declared
    // first and so is destroyed last.
    explicit TControl(const TWatcher& watcher) : watcher_(watcher) { }

public slots:
    // For each registered service, sends Activate with x and y set to 0 to its /StatusNotifierItem
    // and does not wait for a reply. A hung item therefore holds up neither the others nor the
    // caller, and the log line records only that the call was sent.
    void ActivateItems()
    {
        for (const QString& service : watcher_.RegisteredStatusNotifierItems()) {
            QDBusMessage activate = QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                                                   QStringLiteral("org.kde.StatusNotifierItem"),
                                                                   QStringLiteral("Activate"));
            activate << 0 << 0;
            QDBusConnection::sessionBus().call(activate, QDBus::NoBlock);
            Log(QStringLiteral("activated ") + service);
        }
    }

private:
    const TWatcher& watcher_;
};
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({QStringLiteral("log"), QStringLiteral("where the items are written"), QStringLiteral("file")});
    options.process(app);
    logPath = options.value(QStringLiteral("log"));
    if (logPath.isEmpty()) {
        std::fprintf(stderr, "--log is required\n");
        return 2;
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    TWatcher watcher;
    TControl control(watcher);
    // A host name unique to this process, e.g. org.kde.StatusNotifierHost-4242 for pid 4242.
    const QString host = QStringLiteral("org.kde.StatusNotifierHost-%1").arg(QCoreApplication::applicationPid());
    // The host name is taken before the watcher name, so a host already exists by the time items
    // can find the watcher.
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals
                                | QDBusConnection::ExportAllProperties)
        || !bus.registerObject(QStringLiteral("/TrayHostStandIn"), &control, QDBusConnection::ExportAllSlots)
        || !bus.registerService(host) || !bus.registerService(watcherService)) {
        std::fprintf(stderr, "cannot take %s: %s\n", qPrintable(watcherService), qPrintable(bus.lastError().message()));
        return 1;
    }
    // Announced once, after both names are held, as a panel that starts late would announce
    // itself.
    emit watcher.StatusNotifierHostRegistered();
    // The case waits for this line before it starts the items it expects.
    Log(QStringLiteral("ready ") + host);
    return app.exec();
}

#include "standin_tray_host.moc"
