// The sound module's plugin object and its player: a QSoundEffect each.

#include "system/SoundModuleU.h"

#include <QObject>
#include <QSoundEffect>
#include <QUrl>

namespace {
class TEffectPlayer final : public TSoundPlayer
{
public:
    explicit TEffectPlayer(const QUrl& url) { effect_.setSource(url); }

    void Play() override
    {
        // Stopping first starts the sound again from its beginning. Nothing here waits for isPlaying(): without
        // an output device it never turns false.
        effect_.stop();
        effect_.play();
    }

private:
    QSoundEffect effect_;
};
}

class TSoundModulePlugin final : public QObject, public TSoundModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TSoundModule_iid)
    Q_INTERFACES(TSoundModule)

public:
    std::unique_ptr<TSoundPlayer> CreatePlayer(const QUrl& url) const override
    {
        return std::make_unique<TEffectPlayer>(url);
    }
};

#include "SoundModuleU.moc"
