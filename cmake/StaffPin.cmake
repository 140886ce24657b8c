# The staff PIN pad enters 4 to 8 digits: a default staff PIN of any other form could never be
# typed, and the staff of every fresh install would be locked out of the kiosk.
function(lumivare_require_staff_pin pin)
  if(NOT pin MATCHES "^[0-9][0-9][0-9][0-9][0-9]?[0-9]?[0-9]?[0-9]?$")
    message(FATAL_ERROR "LUMIVARE_DEFAULT_STAFF_PIN must be 4 to 8 digits, not \"${pin}\"")
  endif()
endfunction()

# As a script: cmake -DPIN=... -P StaffPin.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  lumivare_require_staff_pin("${PIN}")
endif()
