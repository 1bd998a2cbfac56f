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
