/*
 * Maps reminder icon numbers to stored picture names and to places and captions in the editor's
 * list; names is indexed by icon number, captionOfItem by list place, and itemOfIcon links the
 * two.
 */
#include "reminders/RemindDialogIcons.h"

#include <array>

namespace {
// clang-format off
const std::array<const char*, IconCount> names {
    "WAZNA_DATA", "PACZKA", "ROZMOWA", "SPOTKANIE", "DEADLINE", "WYKRZYKNIK", "ZAKUPY", "PRACA", "WYJAZD", "RANDKA"};
// The list shows "Wykrzyknik" second and "Zakupy" before "Paczka" and "Deadline".
const std::array<int, IconCount> itemOfIcon {0, 5, 2, 3, 6, 1, 4, 7, 8, 9};
const std::array<const char*, IconCount> captionOfItem {
    "Ważna data", "Wykrzyknik", "Rozmowa", "Spotkanie", "Zakupy", "Paczka", "Deadline", "Praca", "Wyjazd", "Randka"};
// clang-format on

bool InRange(int value)
{
    return value >= 0 && value < IconCount;
}
}

QString IconToName(int icon)
{
    // A number outside 0..9 falls back on icon 0's name.
    return QString::fromLatin1(names[size_t(InRange(icon) ? icon : 0)]);
}

int NameToIcon(const QString& name)
{
    for (int icon = 0; icon < IconCount; ++icon) {
        if (name == QLatin1String(names[size_t(icon)]))
            return icon;
    }
    // A name that matches no entry gives icon 0.
    return 0;
}

int IconToItem(int icon)
{
    return InRange(icon) ? itemOfIcon[size_t(icon)] : 0;
}

int ItemToIcon(int item)
{
    // The mapping swaps pairs, so it is its own inverse.
    return IconToItem(item);
}

QStringList IconCaptions()
{
    QStringList captions;
    for (const char* caption : captionOfItem)
        captions.append(QString::fromUtf8(caption));
    return captions;
}

QString IconCaption(int icon)
{
    // The icon is turned into its list place first, since captions are kept in list order; for
    // example icon 1 is item 5, caption "Paczka".
    return QString::fromUtf8(captionOfItem[size_t(IconToItem(icon))]);
}
