# Compiler warnings for the project's own targets. Third-party code built here (GoogleTest's
# sources in the cross build for Windows) is left with its own flags.
#
# With VMU_WARNINGS_AS_ERRORS (on by default) a warning of GCC or Clang, MinGW's GCC included,
# fails the build; turn it off to build with a newer compiler that warns of more.

option(VMU_WARNINGS_AS_ERRORS "Treat compiler warnings as errors in the project's own targets (GCC, Clang)" ON)

function(vmu_set_warnings target)
  if(MSVC)
    # /W4 warns only: the code is not yet built with MSVC regularly enough to keep it clean.
    target_compile_options(${target} PRIVATE /W4)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(VMU_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()
