# Writes a manual page from its template and the OPTIONS section that
# otvod4-man-options prints from the option table:
#   cmake -DTOOL=... -DLANGUAGE=en|ru -DTEMPLATE=... -DOUTPUT=... -P assemble_page.cmake
# The template holds the line @OPTIONS@ where the section goes.
execute_process(COMMAND ${TOOL} ${LANGUAGE} OUTPUT_VARIABLE section RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOOL} ${LANGUAGE} failed (${status})")
endif()
file(READ ${TEMPLATE} page)
string(FIND "${page}" "\n@OPTIONS@\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${TEMPLATE} has no line @OPTIONS@")
endif()
string(REPLACE "\n@OPTIONS@\n" "\n${section}" page "${page}")
file(WRITE ${OUTPUT}.new "${page}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
