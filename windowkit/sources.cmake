# What every window builds on: the editor base, the framed window and the window helpers, staying on top and
# reachable, the date and time fields, the picture button, check box and track bar, the pictures, the theme
# and the cursor, and the alert sound that waits for its window's drawing.
list(APPEND STICKORA_SOURCES
    windowkit/AccessibleFactoryU.cpp windowkit/AccessibleFactoryU.h
    windowkit/AlertWhenDrawnU.cpp windowkit/AlertWhenDrawnU.h
    windowkit/ButtonNamesU.cpp windowkit/ButtonNamesU.h
    windowkit/CursorU.cpp windowkit/CursorU.h
    windowkit/DateTimeFieldU.cpp windowkit/DateTimeFieldU.h
    windowkit/EwCheckBoxU.cpp windowkit/EwCheckBoxU.h
    windowkit/FramedWindowU.cpp windowkit/FramedWindowU.h
    windowkit/ImgButtonU.cpp windowkit/ImgButtonU.h
    windowkit/OnTopU.cpp windowkit/OnTopU.h
    windowkit/PicturesU.cpp windowkit/PicturesU.h
    windowkit/PopupGridU.cpp windowkit/PopupGridU.h
    windowkit/ReachableU.cpp windowkit/ReachableU.h
    windowkit/SearchFieldU.cpp windowkit/SearchFieldU.h
    windowkit/TaskEditorU.cpp windowkit/TaskEditorU.h
    windowkit/TextSizeU.cpp windowkit/TextSizeU.h
    windowkit/ThemeU.cpp windowkit/ThemeU.h
    windowkit/TrackBarAccessibleU.cpp windowkit/TrackBarAccessibleU.h
    windowkit/TrackBarU.cpp windowkit/TrackBarU.h
    windowkit/WindowHelpersU.cpp windowkit/WindowHelpersU.h
)
