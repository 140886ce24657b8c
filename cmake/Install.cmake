# The install folder (see the README's "Updates"): bin/lumivare, the shared libraries it loads
# in lib/, the marker file that makes the folder an install folder, and VERSION. The executable
# finds lib/ beside its own folder, the libraries find each other in lib/.
set_target_properties(lumivare PROPERTIES INSTALL_RPATH "$ORIGIN/../lib")
set_target_properties(App lumivare_channel lumivare_base PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS lumivare RUNTIME DESTINATION bin)
install(TARGETS App lumivare_channel lumivare_base LIBRARY DESTINATION lib)

set(lumivare_install_files ${PROJECT_BINARY_DIR}/install-files)
file(WRITE ${lumivare_install_files}/.lumivare-install "")
file(WRITE ${lumivare_install_files}/VERSION "${PROJECT_VERSION}\n")
install(FILES ${lumivare_install_files}/.lumivare-install ${lumivare_install_files}/VERSION DESTINATION .)

# The face-aware networks travel with a packaged build only when they were put into the source
# tree's assets/models (they are never committed); the program looks for them beside itself.
file(GLOB lumivare_packaged_models ${PROJECT_SOURCE_DIR}/assets/models/*.onnx)
if(lumivare_packaged_models)
  install(FILES ${lumivare_packaged_models} DESTINATION bin/assets/models)
endif()
