list(APPEND STICKORA_SOURCES
    notes/CheckNoteBaseU.cpp notes/CheckNoteBaseU.h
    notes/CheckNoteToDoU.cpp notes/CheckNoteToDoU.h
    notes/CustomColorsU.cpp notes/CustomColorsU.h
    notes/DateNoteBaseU.cpp notes/DateNoteBaseU.h
    notes/DateNoteRecU.h
    notes/NoteColorsU.cpp notes/NoteColorsU.h
    notes/NoteResizeU.cpp notes/NoteResizeU.h
    notes/NoteU.cpp notes/NoteU.h
)
list(APPEND STICKORA_SOURCES
    notes/AddCheckNoteU.cpp notes/AddCheckNoteU.h
    notes/AddDateNoteU.cpp notes/AddDateNoteU.h
    notes/AddTextNoteU.cpp notes/AddTextNoteU.h
    notes/CheckNoteU.cpp notes/CheckNoteU.h
    notes/DateNoteU.cpp notes/DateNoteU.h
    notes/NoteEdgesU.cpp notes/NoteEdgesU.h
    notes/NoteEditorU.cpp notes/NoteEditorU.h
    notes/NotePlacementU.cpp notes/NotePlacementU.h
    notes/NoteQColorU.h
    notes/NoteTextViewU.cpp notes/NoteTextViewU.h
    notes/TextNoteU.cpp notes/TextNoteU.h
    notes/VisualCheckNoteU.cpp notes/VisualCheckNoteU.h
    notes/VisualDateNoteU.cpp notes/VisualDateNoteU.h
    notes/VisualNoteU.cpp notes/VisualNoteU.h
    notes/VisualTextNoteU.cpp notes/VisualTextNoteU.h
)
