# Run by ctest, not at configure time: makes one ctest test per googletest
# suite of a test executable, each running that suite's cases in one process.
#
# The including file sets:
#   SUITE_TARGET      the executable's target name (for a test that says it is not built)
#   SUITE_EXE         the executable
#   SUITE_LAUNCHER    the command list it is run through (environment, raster threads)
#   SUITE_WORKDIR     where the tests run
#   SUITE_TESTS_FILE  where the list of tests made from the last build is kept
#   SUITE_PROPERTIES  test properties for every suite (TIMEOUT, LABELS, COST …)
#
# The list is made again whenever the executable is newer than it.

if(NOT EXISTS "${SUITE_EXE}")
  add_test("${SUITE_TARGET}_NOT_BUILT" "${SUITE_TARGET}_NOT_BUILT")
  return()
endif()

# A list element written so that ctest reads it back as it was.
function(suite_quote out value)
  set(${out} "[==[${value}]==]" PARENT_SCOPE)
endfunction()

if(NOT EXISTS "${SUITE_TESTS_FILE}" OR "${SUITE_EXE}" IS_NEWER_THAN "${SUITE_TESTS_FILE}")
  execute_process(
    COMMAND ${SUITE_LAUNCHER} "${SUITE_EXE}" --gtest_list_tests
    WORKING_DIRECTORY "${SUITE_WORKDIR}"
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE listing_errors
    RESULT_VARIABLE listed
    TIMEOUT 60)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "could not list the tests of ${SUITE_EXE} (${listed}):\n${listing}${listing_errors}")
  endif()

  set(command "")
  foreach(part IN LISTS SUITE_LAUNCHER)
    suite_quote(quoted "${part}")
    string(APPEND command " ${quoted}")
  endforeach()
  suite_quote(quoted "${SUITE_EXE}")
  string(APPEND command " ${quoted}")
  set(properties "")
  foreach(part IN LISTS SUITE_PROPERTIES)
    suite_quote(quoted "${part}")
    string(APPEND properties " ${quoted}")
  endforeach()
  suite_quote(workdir "${SUITE_WORKDIR}")

  # A suite's line has no indent and ends in a dot, perhaps followed by a
  # "# TypeParam = …" comment; its cases follow, indented.
  set(script "")
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #]+)\\.( +#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      if(NOT suite MATCHES "^DISABLED_")
        suite_quote(name "${suite}")
        suite_quote(filter "--gtest_filter=${suite}.*")
        string(APPEND script "add_test(${name}${command} ${filter})\n")
        string(APPEND script "set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${workdir}${properties})\n")
      endif()
    endif()
  endforeach()
  file(WRITE "${SUITE_TESTS_FILE}" "${script}")
endif()

include("${SUITE_TESTS_FILE}")
