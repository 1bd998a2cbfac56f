/*
 * Plays the alert through a player that a sound module makes. The module is loaded by path at the
 * first PlayAlert, and tried_ makes sure Load runs only once. A failed load leaves player_ empty,
 * so later alerts make no sound.
 */
#include "system/QtSoundU.h"

#include "system/ProgramPartsU.h"
#include "system/SoundModuleU.h"

#include <QPluginLoader>
#include <QUrl>

TQtSound::TQtSound() = default;

TQtSound::~TQtSound() = default;

void TQtSound::PlayAlert()
{
    if (!tried_) {
        tried_ = true;
        Load();
    }
    if (player_)
        player_->Play();
}

void TQtSound::Load()
{
    // Never unloaded: Qt libraries cannot be unloaded safely, and the module is wanted again at the next alert.
    QPluginLoader module(ProgramPartPath(QString::fromLatin1(SoundModuleFileName)));
    QObject* plugin = module.instance();
    if (!plugin) {
        qWarning("The alert sound cannot be played: %s", qPrintable(module.errorString()));
        return;
    }
    // A plugin at that path that does not implement TSoundModule is refused like a missing one.
    const auto* sounds = qobject_cast<TSoundModule*>(plugin);
    if (!sounds) {
        qWarning("The alert sound cannot be played: %s is no sound module", qPrintable(module.fileName()));
        return;
    }
    player_ = sounds->CreatePlayer(QUrl(QStringLiteral("qrc:/sounds/PRZYPOMNIENIE.wav")));
}
