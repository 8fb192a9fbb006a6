# The kinds of target that the project is made of.

# Everything a host needs at run time lands here, and works wherever the folder is copied.
set(DICTDRIVER_BIN_DIR ${PROJECT_BINARY_DIR}/bin)

# Lets `target` and its users include the headers in `folder` as "<prefix>/name.h".
#
# The source root is on nobody's include path. Each target gets a private root that holds one link, to its
# own folder, so an include of a layer that the target does not depend on fails to compile.
function(dictdriver_expose_headers target scope folder prefix)
  set(root ${PROJECT_BINARY_DIR}/headers/${target})
  cmake_path(GET prefix PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  file(CREATE_LINK ${folder} ${root}/${prefix} SYMBOLIC)
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>)
endfunction()

function(dictdriver_expose_current_folder target scope)
  file(RELATIVE_PATH prefix ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  dictdriver_expose_headers(${target} ${scope} ${CMAKE_CURRENT_SOURCE_DIR} ${prefix})
endfunction()

# dictdriver_add_library(<name> SOURCES ... DEPENDS ...)
# A static library whose headers are included by their path from the source root.
function(dictdriver_add_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS")
  if(arg_SOURCES)
    add_library(${name} STATIC ${arg_SOURCES})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_link_libraries(${name} ${scope} ${arg_DEPENDS})
  dictdriver_expose_current_folder(${name} ${scope})
endfunction()

# dictdriver_add_module(<name> FILE <file name> [DIRECTORY <folder>] [LINKABLE] SOURCES ... DEPENDS ...)
# A shared object that is loaded at run time, under exactly the file name that is asked for. One that has a
# DIRECTORY of its own is not installed.
function(dictdriver_add_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "LINKABLE" "FILE;DIRECTORY" "SOURCES;DEPENDS")
  if(NOT arg_DIRECTORY)
    set(arg_DIRECTORY ${DICTDRIVER_BIN_DIR})
    set_property(GLOBAL APPEND PROPERTY DICTDRIVER_MODULES ${name})
  endif()
  if(arg_LINKABLE)
    add_library(${name} SHARED ${arg_SOURCES})
  else()
    add_library(${name} MODULE ${arg_SOURCES})
  endif()
  target_link_libraries(${name} PRIVATE ${arg_DEPENDS})
  dictdriver_expose_current_folder(${name} PRIVATE)
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX "" OUTPUT_NAME ${arg_FILE} LIBRARY_OUTPUT_DIRECTORY ${arg_DIRECTORY})
endfunction()

# dictdriver_add_test(<name> SOURCES ... DEPENDS ... [LOADS <module targets>] [PROPERTIES ...])
# A GoogleTest program. LOADS names what it opens at run time, and each of its tests gets the PROPERTIES.
function(dictdriver_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS;LOADS;PROPERTIES")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_DEPENDS} kit_platform GTest::gmock_main)
  dictdriver_expose_current_folder(${name} PRIVATE)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/test-bin)
  # The race checker's runtime brings an operator new of its own, which cannot sit beside one that a test
  # counts allocations with. Only the C++ driver links that part of the runtime, and the race checks see every
  # block through malloc all the same.
  if(DICTDRIVER_SANITIZERS MATCHES thread)
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE C)
    target_link_libraries(${name} PRIVATE stdc++ m)
  endif()
  if(arg_LOADS)
    add_dependencies(${name} ${arg_LOADS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
    PROPERTIES ${arg_PROPERTIES})
endfunction()
