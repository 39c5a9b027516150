# Links every object of each kiln module against only the modules it names as
# its own (whole archive, so objects nothing else uses are checked too). A call
# into a module above it, or one it does not link, is an undefined symbol here,
# whatever the game happens to pull in.
option(BRINDLEBAKE_LINK_CHECK "Link each kiln module on its own to check its dependencies" ON)
if(BRINDLEBAKE_LINK_CHECK)
  set(KILN_LINK_CHECK_MAIN ${CMAKE_CURRENT_BINARY_DIR}/kiln_link_check_main.cpp)
  file(WRITE ${KILN_LINK_CHECK_MAIN}.in "int main() { return 0; }\n")
  configure_file(${KILN_LINK_CHECK_MAIN}.in ${KILN_LINK_CHECK_MAIN} COPYONLY)
  foreach(module ${KILN_MODULES})
    add_executable(link_check_${module} ${KILN_LINK_CHECK_MAIN})
    target_link_libraries(link_check_${module} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${module}>")
  endforeach()
endif()
