#include "system/QtSoundU.h"

#include "system/ProgramPartsU.h"
#include "system/SoundModuleU.h"

#include <QLibrary>

TQtSound::TQtSound() = default;

TQtSound::~TQtSound()
{
    if (effect_)
        destroy_(effect_);
}

void TQtSound::PlayAlert()
{
    if (!tried_) {
        tried_ = true;
        Load();
    }
    if (effect_)
        play_(effect_);
}

void TQtSound::Load()
{
    // Never unloaded: Qt libraries cannot be unloaded safely, and the module is wanted again at the next alert.
    QLibrary module(ProgramPartPath(QString::fromLatin1(SoundModuleFileName)));
    if (!module.load()) {
        qWarning("The alert sound cannot be played: %s", qPrintable(module.errorString()));
        return;
    }
    const auto create = reinterpret_cast<decltype(&StickoraSoundCreate)>(module.resolve(SoundCreateName));
    play_ = reinterpret_cast<decltype(play_)>(module.resolve(SoundPlayName));
    destroy_ = reinterpret_cast<decltype(destroy_)>(module.resolve(SoundDestroyName));
    if (!create || !play_ || !destroy_) {
        qWarning("The alert sound cannot be played: %s lacks its functions", qPrintable(module.fileName()));
        return;
    }
    effect_ = create("qrc:/sounds/PRZYPOMNIENIE.wav");
}
