# The interface classes end only through release() (or with their document): their destructors
# are protected, so a `delete` on a handle does not compile, where it would compile and then
# crash the program. Each class is tried in a file of its own; the same file with release()
# in place of the delete must compile, so that the failures come from the delete alone.
file(MAKE_DIRECTORY ${WORK_DIR})

function(syntax_check source result_var output_var)
  execute_process(COMMAND ${CXX_COMPILER} -std=c++17 -fsyntax-only -I${INCLUDE_DIR} ${source}
    RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_VARIABLE printed)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${printed}${errors}" PARENT_SCOPE)
endfunction()

file(WRITE ${WORK_DIR}/released.cpp
  "#include \"xqcells/xqcells.h\"\nvoid end(xq::iDocument* handle) { handle->release(); }\n")
syntax_check(${WORK_DIR}/released.cpp result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a handle given back with release() does not compile:\n${output}")
endif()

foreach(class iDocument iWorkbook iWorksheet iStyle iRichtext iTabledef iCSVPolicy)
  file(WRITE ${WORK_DIR}/delete_${class}.cpp
    "#include \"xqcells/xqcells.h\"\nvoid end(xq::${class}* handle) { delete handle; }\n")
  syntax_check(${WORK_DIR}/delete_${class}.cpp result output)
  if(result EQUAL 0 OR NOT output MATCHES "protected")
    message(FATAL_ERROR "delete on an xq::${class} compiles or fails for another reason:\n${output}")
  endif()
endforeach()
