#pragma once
// The ten pictures a reminder can show in its pop-up, painted on a 128 grid. Their names are the picture
// names that reminder files store.

#include <QSizeF>
#include <QString>

#include <vector>

class QPainter;

struct TReminderIcon
{
    QString name;
    void (*paint)(QPainter& p, const QSizeF& size);
};

std::vector<TReminderIcon> ReminderIcons();
