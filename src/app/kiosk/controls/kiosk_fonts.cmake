# The fonts of the kiosk looks, compiled into lumivare_kiosk_controls as Qt resources under
# ":/fonts/kiosk", so the program never looks in the system's font folders. They come from
# Debian's fonts-dancingscript, fonts-inter and fonts-vollkorn (scripts/setup installs them; all
# under the SIL Open Font License). Qt 6.4 cannot set variable-font axes, so the serif is a static
# Black instance and the sans comes in the static weights the kiosk texts use.
set(LUMIVARE_KIOSK_SCRIPT_FONT "/usr/share/fonts/opentype/dancingscript/DancingScript-Regular.otf"
  CACHE FILEPATH "The script font of the kiosk wordmarks (KioskScript)")
set(LUMIVARE_KIOSK_SANS_FONT_DIR "/usr/share/fonts/opentype/inter"
  CACHE PATH "The folder of the kiosk looks' sans font (MireloSans): Inter in its static weights")
set(LUMIVARE_KIOSK_SERIF_FONT "/usr/share/fonts/truetype/vollkorn/Vollkorn-Black.ttf"
  CACHE FILEPATH "The Black serif of the kiosk looks' display texts (MireloSerif), with Vietnamese")
set(kiosk_fonts
  "${LUMIVARE_KIOSK_SCRIPT_FONT}|fonts-dancingscript"
  "${LUMIVARE_KIOSK_SANS_FONT_DIR}/Inter-Regular.otf|fonts-inter"
  "${LUMIVARE_KIOSK_SANS_FONT_DIR}/Inter-Medium.otf|fonts-inter"
  "${LUMIVARE_KIOSK_SANS_FONT_DIR}/Inter-SemiBold.otf|fonts-inter"
  "${LUMIVARE_KIOSK_SANS_FONT_DIR}/Inter-Bold.otf|fonts-inter"
  "${LUMIVARE_KIOSK_SERIF_FONT}|fonts-vollkorn")
set(kiosk_font_files)
foreach(entry ${kiosk_fonts})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 file)
  list(GET parts 1 package)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "The kiosk font ${file} is missing: run scripts/setup (Debian package ${package})")
  endif()
  get_filename_component(name "${file}" NAME)
  set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "${name}")
  list(APPEND kiosk_font_files "${file}")
endforeach()
qt_add_resources(lumivare_kiosk_controls kiosk_fonts PREFIX "/fonts/kiosk" FILES ${kiosk_font_files})
