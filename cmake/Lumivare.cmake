# Helpers shared by every folder of the build.

# lumivare_export_headers(TARGET ROOT HEADERS...)
# Gives TARGET one include folder, build/include/TARGET, holding links to HEADERS under their path
# relative to ROOT (the path an #include names them by). A target therefore sees its own headers and
# those of the libraries it links, and an include of any other folder's header does not compile.
# Links, not copies: an editor that follows an error or a definition opens the source file itself.
# The folder is made again at every configure, so a removed header leaves no stale link behind.
function(lumivare_export_headers target root)
  set(stage ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${stage})
  foreach(header ${ARGN})
    file(RELATIVE_PATH path ${root} ${header})
    get_filename_component(folder ${stage}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${header} ${stage}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${stage})
endfunction()

# lumivare_library(NAME [SHARED] DIR dir DEPS targets...)
# A library made of every .cpp and .h directly inside DIR (new files are picked up at build time);
# static unless SHARED, or a folder of the App built with LUMIVARE_SHARED_PARTS.
# Its headers are included by their path under src/app (folders of the App) or under src (base,
# channel, host); a subfolder that is a library of its own keeps its headers to itself. DEPS are
# the libraries whose headers the folder's files include; they pass on to whatever links this one.
function(lumivare_library name)
  cmake_parse_arguments(L "SHARED" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${L_DIR}/*.cpp ${L_DIR}/*.h)
  file(GLOB headers CONFIGURE_DEPENDS ${L_DIR}/*.h)
  set(app ${PROJECT_SOURCE_DIR}/src/app)
  string(FIND "${L_DIR}/" "${app}/" in_app)
  if(L_SHARED OR (LUMIVARE_SHARED_PARTS AND in_app EQUAL 0))
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  if(in_app EQUAL 0)
    lumivare_export_headers(${name} ${app} ${headers})
    set_property(GLOBAL APPEND PROPERTY LUMIVARE_APP_PARTS ${name})
  else()
    lumivare_export_headers(${name} ${PROJECT_SOURCE_DIR}/src ${headers})
  endif()
  target_link_libraries(${name} PUBLIC ${L_DEPS})
endfunction()

# lumivare_tests(DEPS targets...)
# Every *_test.cpp of the calling folder becomes its own test program, registered with CTest;
# any other .cpp of the folder is a helper compiled into each of them. A test sees tests/ and the
# headers of the libraries it links.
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
