#include "system/RunningCopyU.h"

#include "config-stickora.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {
const QString doorPath = QStringLiteral("/Door");
const QString doorInterface = QStringLiteral(STICKORA_APP_ID ".Door");
}

// The running copy owns a name of the user's session bus made from its data folder; a second start calls
// "Show" on it. The bus lets in only the user's own processes, and the name goes with the copy that owns it,
// also when the copy dies.
class TRunningCopy::TDoor final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", STICKORA_APP_ID ".Door")

public:
    explicit TDoor(TRunningCopy& owner) : owner_(owner) { }

    ~TDoor() override
    {
        if (!name_.isEmpty()) {
            bus_.unregisterService(name_);
            bus_.unregisterObject(doorPath);
        }
    }

    bool Open(const QString& name)
    {
        if (!bus_.isConnected() || !bus_.registerObject(doorPath, this, QDBusConnection::ExportScriptableSlots))
            return false;
        if (!bus_.registerService(name)) {
            bus_.unregisterObject(doorPath);
            return false;
        }
        name_ = name;
        return true;
    }

public slots:
    Q_SCRIPTABLE void Show() { emit owner_.ShowRequested(); }

private:
    TRunningCopy& owner_;
    QDBusConnection bus_ = QDBusConnection::sessionBus();
    QString name_;
};

TRunningCopy::TRunningCopy(QObject* parent) : QObject(parent) { }

TRunningCopy::~TRunningCopy() = default;

QString TRunningCopy::DoorName(const QString& folder)
{
    // A part of a bus name may not start with a digit.
    return QStringLiteral(STICKORA_APP_ID ".f") + FolderKey(folder, Qt::CaseSensitive);
}

bool TRunningCopy::Listen(const QString& folder)
{
    door_.reset();
    auto door = std::make_unique<TDoor>(*this);
    if (!door->Open(DoorName(folder)))
        return false;
    door_ = std::move(door);
    return true;
}

bool TRunningCopy::Knock(const QString& folder, int timeoutMs)
{
    const QDBusMessage call
        = QDBusMessage::createMethodCall(DoorName(folder), doorPath, doorInterface, QStringLiteral("Show"));
    return QDBusConnection::sessionBus().call(call, QDBus::Block, timeoutMs).type() == QDBusMessage::ReplyMessage;
}

#include "RunningCopyDBusU.moc"
