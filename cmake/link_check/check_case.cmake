# Configures the small tree in one MODE and, when that passes, builds it; then
# checks the outcome: EXPECT is PASS, or the regular expression the refusal
# must match (with the output's line breaks and indents read as spaces).
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${PROJECT} -B ${WORK} -DCMAKE_CXX_COMPILER=${CXX}
    -DLUMARO_CMAKE_DIR=${LUMARO_CMAKE_DIR} -DLINK_MODE=${MODE}
  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT failed)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}
    RESULT_VARIABLE failed OUTPUT_VARIABLE built ERROR_VARIABLE built)
  string(APPEND out "${built}")
endif()
string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out}")
if(EXPECT STREQUAL "PASS")
  if(failed)
    message(FATAL_ERROR "The case '${MODE}' was refused:\n${out}")
  endif()
elseif(NOT failed)
  message(FATAL_ERROR "The case '${MODE}' was not refused:\n${out}")
elseif(NOT flat MATCHES "${EXPECT}")
  message(FATAL_ERROR "The case '${MODE}' was refused, but not with \"${EXPECT}\":\n${out}")
endif()
