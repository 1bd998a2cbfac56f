#pragma once
// The ten reminder icons: the number a reminder keeps, the picture name its file stores, and the place and
// caption in the editor's icon list.

#include <QString>
#include <QStringList>

constexpr int IconCount = 10;

// The picture name of an icon; a number outside 0..9 gives "WAZNA_DATA".
QString IconToName(int icon);
// The icon whose picture name is exactly name (letter case included); any other text gives 0.
int NameToIcon(const QString& name);
// The place of an icon in the editor's list and back: one mapping, its own inverse. Outside 0..9: 0.
int IconToItem(int icon);
int ItemToIcon(int item);
// The captions of the editor's icon list, in list order.
QStringList IconCaptions();
// The caption of an icon as the list shows it.
QString IconCaption(int icon);
