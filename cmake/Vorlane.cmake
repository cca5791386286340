# Helpers shared by every folder of the tree.
#
#   vorlane_library(<name> SOURCES ... [LINKS ...])
#       Adds the static library vorlane_<name>. The repository root and interfaces/ are on its
#       public include path, so headers are included as "platform/xml/XmlDocument.h" or
#       "kordocs/EnumStrings.h".
#
#   vorlane_test(<name> SOURCES ... [LINKS ...])
#       Adds the GoogleTest executable test_<name>, linked to the shared test main (which makes a
#       QApplication and points VORLANE_HOME and XDG_CONFIG_HOME at a fresh temporary folder), and
#       registers its tests with CTest under the offscreen Qt platform.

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
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  target_compile_options(test_${name} PRIVATE ${VORLANE_WARNINGS})
  target_link_libraries(test_${name} PRIVATE ${ARG_LINKS} vorlane_testsupport)
  gtest_discover_tests(test_${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
