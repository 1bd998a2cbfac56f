#pragma once
// Records where windows were put and which were raised instead of asking the window system; installed for
// as long as it lives.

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
    void Raise(QWidget* window) override { raised.append(window); }
    bool PlacesWindows() const override { return placesWindows; }

    QList<TDesktopPlace> placed;
    QHash<const QWidget*, TDesktopPlace> current;
    QList<const QWidget*> raised; // in the order of the requests
    bool placesWindows = true;
};
