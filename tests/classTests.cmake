# Run by CTest: one entry <folder>.<Class> per KELVARO_TEST(Class) in the
# folder's sources, running only that class of the folder's binary.
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "^KELVARO_TEST\\([A-Za-z0-9_]+\\)")
  if(NOT lines)
    message(FATAL_ERROR "${source} registers no test class (KELVARO_TEST)")
  endif()
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^KELVARO_TEST\\(([A-Za-z0-9_]+)\\).*" "\\1" class "${line}")
    add_test(${folder}.${class} ${binary} -nocrashhandler -class ${class})
    set_tests_properties(${folder}.${class} PROPERTIES LABELS ${folder} TIMEOUT 600
      WORKING_DIRECTORY ${workdir} ENVIRONMENT "${environment}")
  endforeach()
endforeach()
