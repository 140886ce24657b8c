# Helpers shared by every folder of the build.

# lumivare_library(NAME [SHARED] DIR dir DEPS targets...)
# A library made of every .cpp and .h directly inside DIR (new files are picked up at build time).
function(lumivare_library name)
  cmake_parse_arguments(L "SHARED" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${L_DIR}/*.cpp ${L_DIR}/*.h)
  if(L_SHARED)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/app)
  target_link_libraries(${name} PUBLIC ${L_DEPS})
endfunction()

# lumivare_tests(DEPS targets...)
# Every *_test.cpp of the calling folder becomes its own test program, registered with CTest;
# any other .cpp of the folder is a helper compiled into each of them.
function(lumivare_tests)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER helpers EXCLUDE REGEX "_test\\.cpp$")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" prefix "${folder}")
  foreach(test ${tests})
    get_filename_component(stem ${test} NAME_WE)
    set(target "test_${prefix}_${stem}")
    add_executable(${target} ${test} ${helpers})
    target_link_libraries(${target} PRIVATE ${T_DEPS} lumivare_testsupport GTest::gtest GTest::gmock)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(${target} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/printers.h)
    add_test(NAME ${prefix}/${stem} COMMAND ${target})
    set_tests_properties(${prefix}/${stem} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LUMIVARE_AUTOMATED=1;LUMIVARE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      TIMEOUT 300)
  endforeach()
endfunction()
