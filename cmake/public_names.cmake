# The names of the C functions the public headers declare: every declaration that starts a line
# with XQ_API. The build exports exactly these, and the library_exports test compares them with
# what the built library defines.
function(xq_public_names out)
  set(names)
  foreach(header IN LISTS ARGN)
    file(READ ${header} text)
    string(REGEX MATCHALL "\nXQ_API [^(;]*\\(" heads "${text}")
    foreach(head IN LISTS heads)
      string(REGEX MATCH "[A-Za-z_][A-Za-z_0-9]*\\($" name "${head}")
      string(REGEX REPLACE "\\($" "" name "${name}")
      list(APPEND names ${name})
    endforeach()
  endforeach()
  list(SORT names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()
