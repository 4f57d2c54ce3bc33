# Installs the build into a fresh prefix and checks what a desktop needs from it: the
# program, the desktop entry, the icons it names and the AppStream metadata, each where the
# freedesktop.org conventions look for it, and consistent with one another; and the manual
# pages, English and German, where man looks for them, compressed as Debian wants them and
# rendered by man without a warning.
#
# cmake -DBUILD_DIR=... -DPREFIX=... -DAPP_ID=... [-DAPPSTREAMCLI=...] -P CheckInstall.cmake

foreach(var BUILD_DIR PREFIX APP_ID)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

set(failures 0)
macro(fail text)
  message(SEND_ERROR "${text}")
  math(EXPR failures "${failures} + 1")
endmacro()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(desktop_entry "share/applications/${APP_ID}.desktop")
set(svg_icon "share/icons/hicolor/scalable/apps/${APP_ID}.svg")
set(png_icon "share/icons/hicolor/48x48/apps/${APP_ID}.png")
set(metainfo "share/metainfo/${APP_ID}.metainfo.xml")
set(man_page_en "share/man/man1/velquor.1.gz")
set(man_page_de "share/man/de/man1/velquor.1.gz")
foreach(path bin/velquor ${desktop_entry} ${svg_icon} ${png_icon} ${metainfo}
             ${man_page_en} ${man_page_de})
  if(NOT EXISTS "${PREFIX}/${path}" OR IS_DIRECTORY "${PREFIX}/${path}")
    fail("not installed: ${path}")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} file(s) missing from the installation")
endif()

# The program must be executable by everyone.
execute_process(COMMAND test -x "${PREFIX}/bin/velquor" RESULT_VARIABLE not_executable)
if(NOT not_executable EQUAL 0)
  fail("bin/velquor is not executable")
endif()

# PNG: the signature, then the IHDR chunk with width and height as 32-bit big-endian.
file(READ "${PREFIX}/${png_icon}" header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 24 8 chunk_type)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT chunk_type STREQUAL "49484452")
  fail("${png_icon} is not a PNG file")
else()
  string(SUBSTRING "${header}" 32 8 width_hex)
  string(SUBSTRING "${header}" 40 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT width EQUAL 48 OR NOT height EQUAL 48)
    fail("${png_icon} is ${width}x${height}, not 48x48")
  endif()
endif()

file(READ "${PREFIX}/${svg_icon}" svg)
if(NOT svg MATCHES "<svg[ \t\r\n]")
  fail("${svg_icon} is not an SVG image")
endif()

# The desktop entry and each of its actions start the installed program, and the entry
# names the installed icon.
file(STRINGS "${PREFIX}/${desktop_entry}" exec_lines REGEX "^Exec=")
file(STRINGS "${PREFIX}/${desktop_entry}" icon_lines REGEX "^Icon=")
foreach(exec_line IN LISTS exec_lines)
  string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec_program "${exec_line}")
  if(NOT exec_program STREQUAL "velquor")
    fail("the desktop entry starts \"${exec_program}\", not the installed velquor")
  endif()
endforeach()
if(NOT icon_lines STREQUAL "Icon=${APP_ID}")
  fail("the desktop entry names \"${icon_lines}\", not the installed icon ${APP_ID}")
endif()

# The metainfo file is about this component and launches this desktop entry.
file(READ "${PREFIX}/${metainfo}" xml)
if(NOT xml MATCHES "<id>${APP_ID}</id>")
  fail("${metainfo} does not carry the id ${APP_ID}")
endif()
if(NOT xml MATCHES "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>")
  fail("${metainfo} does not launch ${APP_ID}.desktop")
endif()

# AppStream's own look at the installed tree: the metainfo file together with the desktop
# entry and icon it refers to.
if(APPSTREAMCLI)
  execute_process(
    COMMAND "${APPSTREAMCLI}" validate-tree --no-net "${PREFIX}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    fail("appstreamcli validate-tree failed:\n${output}")
  endif()
endif()

# The manual pages. gzip: the signature and the deflate method, no file name (flag 0x08)
# and no time stamp in the header, as gzip -n leaves it (reproducible, as Debian wants).
# man renders each page without a warning, as lintian has it render them, and each is in
# its own language: the English page where man looks by default, the German one below de.
find_program(MAN_PROGRAM man)
foreach(language en de)
  set(page "${man_page_${language}}")
  file(READ "${PREFIX}/${page}" header LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 6 magic_and_method)
  string(SUBSTRING "${header}" 6 2 flags_hex)
  string(SUBSTRING "${header}" 8 8 mtime_hex)
  math(EXPR name_flag "0x${flags_hex} & 8")
  if(NOT magic_and_method STREQUAL "1f8b08")
    fail("${page} is not compressed with gzip")
  elseif(NOT name_flag EQUAL 0 OR NOT mtime_hex STREQUAL "00000000")
    fail("${page} carries a file name or a time stamp in its gzip header (gzip -n)")
  endif()

  if(NOT MAN_PROGRAM)
    fail("man not found: install man-db")
    continue()
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=MAN_KEEP_FORMATTING
            LC_ALL=C.UTF-8 MANWIDTH=80 MANROFFSEQ=
            "${MAN_PROGRAM}" --warnings -l "${PREFIX}/${page}"
    RESULT_VARIABLE result OUTPUT_VARIABLE rendered ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0)
    fail("man cannot render ${page} (${result}):\n${warnings}")
  elseif(NOT warnings STREQUAL "")
    fail("man warns about ${page}:\n${warnings}")
  endif()
  if(language STREQUAL "en")
    set(headings NAME SYNOPSIS DESCRIPTION OPTIONS)
  else()
    set(headings BEZEICHNUNG "ÜBERSICHT" BESCHREIBUNG OPTIONEN)
  endif()
  foreach(heading IN LISTS headings)
    if(NOT rendered MATCHES "(^|\n)${heading}\n")
      fail("${page} as man renders it has no section ${heading}: not the ${language} page?")
    endif()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} check(s) of the installation failed")
endif()
message(STATUS "installation in ${PREFIX} as expected")
