# Installs the build into a fresh prefix, then builds and runs a C and a C++ program with nothing
# but the public headers and the flags pkg-config gives for the installed copy.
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

function(build_and_run compiler standard source program)
  execute_process(COMMAND ${compiler} ${standard} -Wall -Wextra -pedantic -Werror ${extra} ${source}
      -o ${WORK_DIR}/${program} ${flags} -Wl,-rpath,${libdir}
    COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${WORK_DIR}/${program}
    OUTPUT_VARIABLE printed RESULT_VARIABLE result OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0 OR NOT printed STREQUAL "0.2.0")
    message(FATAL_ERROR "installed ${program} printed '${printed}' and ended with ${result}")
  endif()
endfunction()

build_and_run(${C_COMPILER} -std=c99 ${SOURCE_DIR}/documents.c documents_c)
build_and_run(${CXX_COMPILER} -std=c++17 ${SOURCE_DIR}/documents.cpp documents_cxx)
