#include "system/SoundModuleU.h"

#include <QSoundEffect>
#include <QUrl>

void* StickoraSoundCreate(const char* url)
{
    auto* effect = new QSoundEffect;
    effect->setSource(QUrl(QString::fromUtf8(url)));
    return effect;
}

void StickoraSoundPlay(void* sound)
{
    auto* effect = static_cast<QSoundEffect*>(sound);
    // Stopping first starts the sound again from its beginning. Nothing here waits for isPlaying(): without
    // an output device it never turns false.
    effect->stop();
    effect->play();
}

void StickoraSoundDestroy(void* sound)
{
    delete static_cast<QSoundEffect*>(sound);
}
