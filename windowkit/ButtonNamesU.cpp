/*
 * A fixed table, built once for this unit, gives each picture base name an accessible name and
 * description. The keys are base names, without state suffixes, so every state picture of a button
 * shares one entry. Some entries have an empty description, where the name alone says enough.
 * Several keys share a name, such as "Zamknij", but no key appears twice.
 */
#include "windowkit/ButtonNamesU.h"

#include <QHash>

namespace {
// clang-format off
const QHash<QString, TButtonName> names {
    {"btnTxtNote",       {"Notatka tekstowa",       "Dodaje nową notatkę tekstową"}},
    {"btnAlarmNote",     {"Notatka z terminem",     "Dodaje nową notatkę z terminem i alarmem"}},
    {"btnCheckListNote", {"Notatka z listą zadań",  "Dodaje nową notatkę z listą zadań"}},
    {"btnRemind",        {"Przypomnienie",          "Dodaje nowe przypomnienie"}},
    {"btnSysAct",        {"Akcja systemowa",        "Planuje wyłączenie komputera lub inną akcję systemową"}},
    {"btnEdit",          {"Edytuj zadanie",         "Otwiera zaznaczone zadanie do edycji"}},
    {"btnDel",           {"Usuń zaznaczone",        "Przenosi zaznaczone zadania do kosza"}},
    {"btnExecute",       {"Wykonaj teraz",          "Wykonuje zaznaczone zadanie od razu"}},
    {"btnBin",           {"Kosz",                   "Otwiera okno kosza"}},
    {"btnBackups",       {"Kopie zapasowe",         "Otwiera okno codziennych kopii danych"}},
    {"btnCalendar",      {"Kalendarz",              "Eksportuje zadania do pliku kalendarza lub importuje je z niego"}},
    {"autor",            {"Napisz do autora",       ""}},
    {"www",              {"Strona domowa projektu", ""}},
    {"btnClose",         {"Zamknij",                "Zamyka okno"}},
    {"btnRestore",       {"Przywróć",               "Przywraca zaznaczone zadania z kosza"}},
    {"btnRemoveForGood", {"Usuń",                   "Usuwa zaznaczone zadania na zawsze"}},
    {"btnEmptyBin",      {"Opróżnij kosz",          "Usuwa na zawsze wszystkie zadania z kosza"}},
    {"note_edit",        {"Edytuj notatkę",         ""}},
    {"note_close",       {"Zamknij notatkę",        "Przenosi notatkę do kosza"}},
    {"btnColor",         {"Kolor",                  "Otwiera wybór koloru notatki"}},
    {"btnSave",          {"Zapisz",                 ""}},
    {"btnSaveRemind",    {"Zapisz przypomnienie",   ""}},
    {"btnSaveAction",    {"Zapisz akcję",           ""}},
    {"btnZamknij",       {"Zamknij",                "Zamyka przypomnienie"}},
    {"btnOdloz",         {"Odłóż",                  "Przypomina ponownie po wybranym czasie"}},
    {"btnBrowse",        {"Wybierz",                "Wybiera plik programu"}},
    {"btnPrzerwij",      {"Przerwij",               "Anuluje zaplanowaną akcję"}},
    {"btnPostpone",      {"Odłóż o 10 min",         "Przerywa odliczanie i planuje tę samą akcję za 10 minut"}},
};
// clang-format on
}

// The lookup is exact and case-sensitive. A name with a suffix such as "btnClose_hover" is not
// found, so callers pass the base name.
TButtonName ButtonName(const QString& picture)
{
    // QHash::value gives a default-built TButtonName, with both texts empty, for a key the table
    // lacks. An empty picture name gets the same result.
    return names.value(picture);
}
