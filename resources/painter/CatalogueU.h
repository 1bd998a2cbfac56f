#pragma once
// The one list of the program's pictures: name, size in logical pixels and how to paint each.

#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

// What a picture sits on in the program; the contact sheet shows it on that.
enum class TBackdrop { Panel, Strip, Paper, Menu };

struct TPicture
{
    QString name;
    QSize size;
    std::function<void(QPainter&, const QSizeF&)> paint;
    TBackdrop backdrop = TBackdrop::Panel;
    bool twin = true; // also painted at twice the density as "<name>@2x.png"
};

std::vector<TPicture> Catalogue();
