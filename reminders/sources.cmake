list(APPEND STICKORA_SOURCES
    reminders/NextOccurrenceU.cpp reminders/NextOccurrenceU.h
    reminders/ReminderFormU.cpp reminders/ReminderFormU.h
    reminders/RemindDialogIcons.cpp reminders/RemindDialogIcons.h
)
list(APPEND STICKORA_SOURCES
    reminders/AddRemindU.cpp reminders/AddRemindU.h
    reminders/RemindDlgU.cpp reminders/RemindDlgU.h
    reminders/VisualDialogU.cpp reminders/VisualDialogU.h
)
# The calendar's formats, through libical; the Windows build has none.
if(NOT WIN32)
    list(APPEND STICKORA_SOURCES
        reminders/CalendarExportU.cpp reminders/CalendarExportU.h
        reminders/CalendarImportU.cpp reminders/CalendarImportU.h
        reminders/ICalendarU.cpp reminders/ICalendarU.h
    )
    list(APPEND STICKORA_PLATFORM_LIBRARIES PkgConfig::LIBICAL)
endif()
