# yx_warnings(target): the project's warning set, optionally fatal.
function(yx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(YX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
