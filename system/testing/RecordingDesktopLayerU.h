#pragma once
// Records where windows were put instead of asking the window system; installed for as long as it lives.

#include "system/DesktopLayerU.h"

#include <QHash>
#include <QList>

class TRecordingDesktopLayer final : public TDesktopLayer
{
public:
    TRecordingDesktopLayer() { SetDesktopLayer(this); }
    ~TRecordingDesktopLayer() override { SetDesktopLayer(nullptr); }

    void Place(QWidget* window, TDesktopPlace place) override
    {
        placed.append(place);
        current[window] = place;
    }

    QList<TDesktopPlace> placed;
    QHash<const QWidget*, TDesktopPlace> current;
};
