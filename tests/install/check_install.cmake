# Installs the build into a fresh prefix, then builds and runs C and C++ programs with nothing
# but the public headers: with the flags pkg-config gives for the installed copy, and the README's
# first programs also through find_package(xqcells) in a CMake project of their own.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE pc_files ${WORK_DIR}/prefix/*/xqcells.pc)
list(LENGTH pc_files pc_count)
if(NOT pc_count EQUAL 1)
  message(FATAL_ERROR "expected one installed xqcells.pc, found: ${pc_files}")
endif()
get_filename_component(pc_dir ${pc_files} DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
execute_process(COMMAND pkg-config --cflags --libs xqcells
  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND pkg-config --variable=libdir xqcells
  OUTPUT_VARIABLE libdir OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(flags UNIX_COMMAND "${flags}")
separate_arguments(extra UNIX_COMMAND "${EXTRA_FLAGS}")

function(run_installed program expected)
  execute_process(COMMAND ${program} ${ARGN}
    OUTPUT_VARIABLE printed RESULT_VARIABLE result OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0 OR NOT printed STREQUAL "${expected}")
    message(FATAL_ERROR "installed ${program} printed '${printed}' and ended with ${result}")
  endif()
endfunction()

function(build_with_pkg_config compiler standard source program)
  execute_process(COMMAND ${compiler} ${standard} -Wall -Wextra -pedantic -Werror ${extra} ${source}
      -o ${WORK_DIR}/${program} ${flags} -Wl,-rpath,${libdir}
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()

build_with_pkg_config(${C_COMPILER} -std=c99 ${SOURCE_DIR}/documents.c documents_c)
run_installed(${WORK_DIR}/documents_c "0.2.0")
build_with_pkg_config(${CXX_COMPILER} -std=c++17 ${SOURCE_DIR}/documents.cpp documents_cxx)
run_installed(${WORK_DIR}/documents_cxx "0.2.0")

# What the first programs print after writing and reading back their workbook.
set(first_read "Sales: Total = SUM(B1:B2) = 42.5")
build_with_pkg_config(${C_COMPILER} -std=c99 ${EXAMPLES_DIR}/first_program.c first_program)
run_installed(${WORK_DIR}/first_program "${first_read}" ${WORK_DIR}/first_c.xlsx)
build_with_pkg_config(${CXX_COMPILER} -std=c++17 ${EXAMPLES_DIR}/first_program.cpp first_program_cpp)
run_installed(${WORK_DIR}/first_program_cpp "${first_read}" ${WORK_DIR}/first_cpp.xlsx)

execute_process(COMMAND ${CMAKE_COMMAND} -S ${EXAMPLES_DIR}/find_package -B ${WORK_DIR}/find_package
    -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix -DCMAKE_C_COMPILER=${C_COMPILER}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_C_FLAGS=${EXTRA_FLAGS}"
    "-DCMAKE_CXX_FLAGS=${EXTRA_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${EXTRA_FLAGS}"
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/find_package
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
run_installed(${WORK_DIR}/find_package/first_program "${first_read}" ${WORK_DIR}/found_c.xlsx)
run_installed(${WORK_DIR}/find_package/first_program_cpp "${first_read}" ${WORK_DIR}/found_cpp.xlsx)
