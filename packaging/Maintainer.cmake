# The package's maintainer: the packager's DEBFULLNAME and DEBEMAIL when both are set (Debian's
# convention), otherwise the project's own name with a placeholder address for a packager to
# replace. Run as a script (cmake -P) it prints the maintainer, which the tests check.
function(cw_maintainer result)
  if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL} AND NOT "$ENV{DEBFULLNAME}" STREQUAL ""
     AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
    set(${result} "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>" PARENT_SCOPE)
  else()
    set(${result} "Circlewright developers <circlewright@users.noreply.github.com>" PARENT_SCOPE)
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cw_maintainer(maintainer)
  message("${maintainer}")
endif()
