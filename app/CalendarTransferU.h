#pragma once
// "Eksportuj do kalendarza…" and "Importuj z kalendarza…": the reminders and date notes written to an
// iCalendar file the user names, and reminders made from one. The formats' rules are in
// reminders/CalendarExportU and reminders/CalendarImportU; this asks for the file and reports.

class QWidget;
class TTaskList;

// Writes the list's reminders and date notes.
void ExportToCalendar(QWidget* parent, const TTaskList& tasks);
// Adds the reminders read to the list.
void ImportFromCalendar(QWidget* parent, TTaskList& tasks);
