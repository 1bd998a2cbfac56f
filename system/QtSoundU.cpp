#include "system/QtSoundU.h"

#include <QSoundEffect>
#include <QUrl>

TQtSound::TQtSound() = default;

TQtSound::~TQtSound() = default;

void TQtSound::PlayAlert()
{
    if (!effect_) {
        effect_ = std::make_unique<QSoundEffect>();
        effect_->setSource(QUrl(QStringLiteral("qrc:/sounds/PRZYPOMNIENIE.wav")));
    }
    // Stopping first starts the alert again from its beginning. Nothing here waits for isPlaying():
    // without an output device it never turns false.
    effect_->stop();
    effect_->play();
}
