# The icon font of the glyphs, compiled into lumivare_widgets as the Qt resource
# ":/fonts/MaterialIcons-Regular.ttf", so the program never looks in the system's font folders.
# It comes from Debian's fonts-material-design-icons-iconfont (scripts/setup installs it).
set(LUMIVARE_ICON_FONT "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
  CACHE FILEPATH "The Material Icons TrueType font compiled into the program")
if(NOT EXISTS "${LUMIVARE_ICON_FONT}")
  message(FATAL_ERROR "The icon font ${LUMIVARE_ICON_FONT} is missing: run scripts/setup "
    "(Debian package fonts-material-design-icons-iconfont) or set LUMIVARE_ICON_FONT")
endif()
set_source_files_properties("${LUMIVARE_ICON_FONT}" PROPERTIES QT_RESOURCE_ALIAS MaterialIcons-Regular.ttf)
qt_add_resources(lumivare_widgets icon_font PREFIX "/fonts" FILES "${LUMIVARE_ICON_FONT}")
