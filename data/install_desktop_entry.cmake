# Writes the menu entry with the absolute path of the installed launcher in
# its Exec key and installs it.  Run by `cmake --install` with
# OTVOD4_LAUNCHER_DIR, OTVOD4_APPLICATIONS_DIR (both as configured, relative
# to the prefix unless absolute), OTVOD4_DESKTOP_SOURCE and
# OTVOD4_DESKTOP_STAGE set.

function(otvod4_under_prefix dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

otvod4_under_prefix("${OTVOD4_LAUNCHER_DIR}" launcher_dir)
cmake_path(SET launcher NORMALIZE "${launcher_dir}/otvod4-desktop")
otvod4_under_prefix("${OTVOD4_APPLICATIONS_DIR}" applications_dir)

# A path of plain characters stands as it is.  Any other is quoted as the
# desktop entry format asks: inside the quotes ", `, $ and \ get a
# backslash, the string value's escaping then doubles every backslash, and
# % is written %%.
if(launcher MATCHES "^[A-Za-z0-9/._+-]+$")
  set(exec "${launcher}")
else()
  set(quoted "${launcher}")
  string(REPLACE "\\" "\\\\\\\\" quoted "${quoted}")
  string(REPLACE "\"" "\\\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\\\`" quoted "${quoted}")
  string(REPLACE "$" "\\\\$" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(exec "\"${quoted}\"")
endif()

file(READ "${OTVOD4_DESKTOP_SOURCE}" entry)
string(REPLACE "@OTVOD4_DESKTOP_EXEC@" "${exec}" entry "${entry}")
file(WRITE "${OTVOD4_DESKTOP_STAGE}" "${entry}")
file(INSTALL "${OTVOD4_DESKTOP_STAGE}" DESTINATION "${applications_dir}"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
