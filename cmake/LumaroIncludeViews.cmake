# The include roots the layering check hands out. The tree is included only
# through views below <build>/lumaro_includes:
#   <folder id>/<folder>   one library folder alone (a link to it; a folder
#                          that holds other library folders is rebuilt entry
#                          by entry without them)
#   headers_<deliverable>/ the single headers its LUMARO_HEADERS_ line names
#   refused/               a stub for every header of a library folder, whose
#                          #error names the library it belongs to
# A target gets the views of the folders it may reach, then the stubs, so an
# include that no view answers ends at the stub's message.
include_guard(GLOBAL)

set(_LUMARO_VIEWS ${CMAKE_BINARY_DIR}/lumaro_includes)

# <out>: the include roots for the library folders in the list <reach>.
# Reads the check's units and folder_<unit>.
function(_lumaro_include_roots reach out)
  set(roots)
  foreach(f IN LISTS reach)
    string(MAKE_C_IDENTIFIER "${f}" id)
    list(APPEND roots ${_LUMARO_VIEWS}/${id})
  endforeach()
  # A deliverable's headers may include the headers it names, so whatever
  # reaches the deliverable reaches those too.
  foreach(u IN LISTS units)
    if(LUMARO_HEADERS_${u} AND "${folder_${u}}" IN_LIST reach)
      list(APPEND roots ${_LUMARO_VIEWS}/headers_${u})
    endif()
  endforeach()
  list(APPEND roots ${_LUMARO_VIEWS}/refused)
  set(${out} ${roots} PARENT_SCOPE)
endfunction()

# Makes view path <dst> show tree folder <src> without the folders in <skip>.
function(_lumaro_mirror src dst skip)
  set(inner)
  foreach(f IN LISTS skip)
    cmake_path(IS_PREFIX src "${f}" below)
    if(below AND NOT f STREQUAL src)
      list(APPEND inner "${f}")
    endif()
  endforeach()
  if(NOT inner)
    cmake_path(GET dst PARENT_PATH parent)
    file(MAKE_DIRECTORY ${_LUMARO_VIEWS}/${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${src} ${_LUMARO_VIEWS}/${dst} SYMBOLIC)
    return()
  endif()
  # Rebuilt entry by entry: a new entry in the folder configures again.
  file(MAKE_DIRECTORY ${_LUMARO_VIEWS}/${dst})
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${src})
  file(GLOB entries RELATIVE ${CMAKE_SOURCE_DIR}/${src} ${CMAKE_SOURCE_DIR}/${src}/*)
  foreach(e IN LISTS entries)
    if(NOT "${src}/${e}" IN_LIST inner)
      _lumaro_mirror("${src}/${e}" "${dst}/${e}" "${inner}")
    endif()
  endforeach()
endfunction()

# Writes the stub of every header of library folder <folder> (not of a folder
# within it). Reads the check's units_in_<folder> and lf_<folder> marks.
function(_lumaro_write_stubs folder)
  file(GLOB_RECURSE headers RELATIVE ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.hpp)
  if("${units_in_${folder}}" STREQUAL "")
    set(whose "the targets made in ${folder}/")
  else()
    list(JOIN units_in_${folder} "' or '" names)
    set(whose "'${names}', which the including target may not link")
  endif()
  foreach(h IN LISTS headers)
    _lumaro_folder_of("${h}" holder)
    if(holder STREQUAL folder)
      file(WRITE ${_LUMARO_VIEWS}/refused/${h}
        "#error \"lumaro: ${h} belongs to ${whose} (cmake/LumaroDeliverables.cmake)\"\n")
    endif()
  endforeach()
endfunction()

# Writes every view afresh. Reads the check's folders, units and
# platform_folders.
function(_lumaro_make_views)
  file(REMOVE_RECURSE ${_LUMARO_VIEWS})
  file(MAKE_DIRECTORY ${_LUMARO_VIEWS}/refused)
  foreach(f IN LISTS folders)
    string(MAKE_C_IDENTIFIER "${f}" id)
    _lumaro_mirror("${f}" "${id}/${f}" "${folders}")
    # Every target reaches the platform: its headers need no stubs.
    if(NOT f IN_LIST platform_folders)
      _lumaro_write_stubs("${f}")
    endif()
  endforeach()
  foreach(u IN LISTS units)
    foreach(h IN LISTS LUMARO_HEADERS_${u})
      cmake_path(GET h PARENT_PATH parent)
      file(MAKE_DIRECTORY ${_LUMARO_VIEWS}/headers_${u}/${parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${h} ${_LUMARO_VIEWS}/headers_${u}/${h} SYMBOLIC)
    endforeach()
  endforeach()
endfunction()
