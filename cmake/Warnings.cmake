function(zorvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ZORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(ZORVANE_SANITIZE)
  # Optimised a little so physics-heavy tests stay quick; asserts stay on.
  add_compile_options(-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(ZORVANE_SANITIZED=1)
endif()
