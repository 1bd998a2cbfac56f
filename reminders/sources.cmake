list(APPEND STICKORA_CORE_SOURCES
    reminders/NextOccurrenceU.cpp reminders/NextOccurrenceU.h
    reminders/ReminderFormU.cpp reminders/ReminderFormU.h
    reminders/RemindDialogIcons.cpp reminders/RemindDialogIcons.h
)
