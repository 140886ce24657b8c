# The built-in frame images, compiled into lumivare_booth as Qt resources at ":/assets/frames/...".
file(GLOB lumivare_frame_images CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/frames/*/*.png)
qt_add_resources(lumivare_booth booth_frames PREFIX "/" BASE ${PROJECT_SOURCE_DIR} FILES ${lumivare_frame_images})
