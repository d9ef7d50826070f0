# Build helpers: one target per deliverable, links and includes checked against
# the design, modules staged under their Windows file names.
#
# Make each target with one call: lumaro_library, lumaro_program, lumaro_test or
# lumaro_bench. No target names the tree as an include root: once the tree is
# configured, the layering check (LumaroLayering.cmake) gives every target the
# include roots of what it may reach and refuses any link, source file or
# include directory its deliverable's line does not allow, however it was made.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/LumaroDeliverables.cmake)

# Platform pieces every target may link.
set(LUMARO_PLATFORM_TARGETS platform)
# The test harness, which test code may link besides what its library may,
# the printing tests' PCL reader, and the device's compact JPEG stream for the
# tests that judge its pages, and the installation of the simulated device
# and the model-37 printer for the binder's tests, and the TWAIN application
# harness that drives data sources.
set(LUMARO_TEST_HELPERS lumaro_testing printing_pcl_reader jpeg_compact_reader printing_device_install twain_app)

include(${CMAKE_CURRENT_LIST_DIR}/LumaroLayering.cmake)

# lumaro_link(<target> <dep>...): links <target> to <dep>s; the layering check
# refuses any the deliverable table does not allow.
function(lumaro_link target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# Records that <target> is installed in the program directory as <winname>.
function(lumaro_stage target winname)
  set_property(GLOBAL APPEND PROPERTY LUMARO_MANIFEST "${winname}|$<TARGET_FILE:${target}>")
endfunction()

# Per-library export switch: the shared object of <target> is built with
# <TARGET>_EXPORTS, which its header turns into default visibility.
function(lumaro_export_define target)
  string(TOUPPER "${target}" up)
  target_compile_definitions(${target} PRIVATE ${up}_EXPORTS)
endfunction()

# lumaro_library(<name> SHARED|STATIC|MODULE|OBJECT [WINNAME <file>] SOURCES ... [LINKS ...])
function(lumaro_library name kind)
  cmake_parse_arguments(L "" "WINNAME" "SOURCES;LINKS" ${ARGN})
  add_library(${name} ${kind} ${L_SOURCES})
  if(kind MATCHES "^(SHARED|MODULE)$")
    lumaro_export_define(${name})
  endif()
  if(L_LINKS)
    lumaro_link(${name} ${L_LINKS})
  endif()
  if(L_WINNAME)
    lumaro_stage(${name} "${L_WINNAME}")
  endif()
endfunction()

# lumaro_program(<name> [WINNAME <file>] SOURCES ... [LINKS ...])
function(lumaro_program name)
  cmake_parse_arguments(L "" "WINNAME" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${L_SOURCES})
  if(L_LINKS)
    lumaro_link(${name} ${L_LINKS})
  endif()
  if(L_WINNAME)
    lumaro_stage(${name} "${L_WINNAME}")
  endif()
endfunction()

# Marks <name> as test code of the library <for> (by default, of the library
# whose folder it is made in): it may link and include what that library may,
# the test harness and outside libraries.
function(_lumaro_test_code name for)
  set_property(TARGET ${name} PROPERTY LUMARO_TEST TRUE)
  if(for)
    set_property(TARGET ${name} PROPERTY LUMARO_FOR ${for})
  endif()
endfunction()

# lumaro_test(<name> [FOR <library>] SOURCES ... [LINKS ...] [LABELS ...] [TIMEOUT s])
# One GoogleTest executable; each test case becomes a CTest test of its own, in
# its own process, so cases run in parallel under `ctest -j`.
function(lumaro_test name)
  if(NOT LUMARO_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "TIMEOUT;FOR" "SOURCES;LINKS;LABELS" ${ARGN})
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  _lumaro_test_code(${name} "${T_FOR}")
  target_link_libraries(${name} PRIVATE ${T_LINKS} lumaro_testing GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT}
      # No test shows windows on the display of whoever runs them; the
      # display tests start their own X server.
      ENVIRONMENT "DISPLAY=")
endfunction()

# lumaro_bench(<name> [FOR <library>] SOURCES ... [LINKS ...]): FOR names the
# library measured, for a benchmark made outside its folder.
function(lumaro_bench name)
  if(NOT LUMARO_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "FOR" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  _lumaro_test_code(${name} "${B_FOR}")
  target_link_libraries(${name} PRIVATE ${B_LINKS} benchmark::benchmark)
  set_property(GLOBAL APPEND PROPERTY LUMARO_BENCHES ${name})
endfunction()

# Writes <build>/program_manifest.txt: one "WindowsName|/path/to/built/file" a line.
# The test harness and the demo lay out a system root's program directory from it.
function(lumaro_write_program_manifest)
  get_property(entries GLOBAL PROPERTY LUMARO_MANIFEST)
  list(JOIN entries "\n" content)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/program_manifest.txt CONTENT "${content}\n")
  get_property(benches GLOBAL PROPERTY LUMARO_BENCHES)
  set(bench_paths)
  foreach(b IN LISTS benches)
    list(APPEND bench_paths "$<TARGET_FILE:${b}>")
  endforeach()
  list(JOIN bench_paths "\n" bench_content)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/bench_list.txt CONTENT "${bench_content}\n")
endfunction()

# lumaro_resources(<target> <script> [WINNAME <file>] [DEPENDS <files>]): compiles a resource
# script with lumaro_rc into the resource file beside the target's built file
# ("<file>.res") and, with WINNAME, stages it beside the module's Windows name
# in the program directory. DEPENDS names files the script takes in (icons).
function(lumaro_resources target script)
  cmake_parse_arguments(R "" "WINNAME" "DEPENDS" ${ARGN})
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "EXECUTABLE")
    set(file "${target}${CMAKE_EXECUTABLE_SUFFIX}")
  else()
    set(file "${CMAKE_SHARED_LIBRARY_PREFIX}${target}${CMAKE_SHARED_LIBRARY_SUFFIX}")
  endif()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${file}.res")
  get_filename_component(abs_script "${script}" ABSOLUTE)
  add_custom_command(OUTPUT "${out}"
    COMMAND lumaro_rc "${abs_script}" "${out}"
    DEPENDS lumaro_rc "${abs_script}" ${R_DEPENDS}
    COMMENT "Compiling resources of ${target}")
  add_custom_target(${target}_resources DEPENDS "${out}")
  add_dependencies(${target} ${target}_resources)
  if(R_WINNAME)
    set_property(GLOBAL APPEND PROPERTY LUMARO_MANIFEST "${R_WINNAME}.res|${out}")
  endif()
endfunction()

# lumaro_macro_resources(<out_var> <script>): writes the resource script
# <script> with the product's macro value table appended (every suite module
# carries it) below the current binary folder, and sets <out_var> to its path.
function(lumaro_macro_resources out_var script)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/resources)
  get_filename_component(name "${script}" NAME)
  configure_file(${CMAKE_SOURCE_DIR}/uikit/widgetlib/macro_table.rc.in ${dir}/macro_table.rc @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})
  file(READ ${script} body)
  file(READ ${dir}/macro_table.rc macros)
  file(WRITE ${dir}/${name} "${body}${macros}")
  set(${out_var} ${dir}/${name} PARENT_SCOPE)
endfunction()
