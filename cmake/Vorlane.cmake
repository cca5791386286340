# Helpers shared by every folder of the tree.
#
#   vorlane_library(<name> SOURCES ... [LINKS ...])
#       Adds the static library vorlane_<name>. The repository root and interfaces/ are on its
#       public include path, so headers are included as "platform/xml/XmlDocument.h" or
#       "kordocs/EnumStrings.h".
#
#   vorlane_test(<name> SOURCES ... [LINKS ...] [SCRIBBLE_FREED_MEMORY])
#       Adds the GoogleTest executable test_<name>, linked to the shared test main (which makes a
#       QApplication and points VORLANE_HOME and XDG_CONFIG_HOME at a fresh temporary folder), and
#       registers its tests with CTest under the offscreen Qt platform. With
#       SCRIBBLE_FREED_MEMORY the C library fills every block the tests free, so that memory used
#       after its release crashes the test instead of passing by luck.

set(VORLANE_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

function(vorlane_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(vorlane_${name} STATIC ${ARG_SOURCES})
  target_include_directories(vorlane_${name} PUBLIC
    ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/interfaces)
  target_compile_options(vorlane_${name} PRIVATE ${VORLANE_WARNINGS})
  if(ARG_LINKS)
    target_link_libraries(vorlane_${name} PUBLIC ${ARG_LINKS})
  endif()
endfunction()

function(vorlane_test name)
  if(NOT VORLANE_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "SCRIBBLE_FREED_MEMORY" "" "SOURCES;LINKS" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  target_compile_options(test_${name} PRIVATE ${VORLANE_WARNINGS})
  target_link_libraries(test_${name} PRIVATE ${ARG_LINKS} vorlane_testsupport)
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ARG_SCRIBBLE_FREED_MEMORY)
    # Freed blocks skip the per-thread cache, which the filling would pass over.
    list(APPEND properties ENVIRONMENT_MODIFICATION
      "GLIBC_TUNABLES=set:glibc.malloc.tcache_count=0:glibc.malloc.perturb=165")
  endif()
  gtest_discover_tests(test_${name}
    PROPERTIES ${properties}
    DISCOVERY_TIMEOUT 60)
endfunction()
