# The looks' preview shots (tools/kiosk-previews draws them), compiled into lumivare_kiosk_page as
# Qt resources at ":/assets/themes/<look>_<screen>.jpg".
file(GLOB lumivare_look_previews CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/themes/*.jpg)
if(lumivare_look_previews)
  qt_add_resources(lumivare_kiosk_page look_previews PREFIX "/" BASE ${PROJECT_SOURCE_DIR} FILES ${lumivare_look_previews})
endif()
