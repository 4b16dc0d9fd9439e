# The layer rule as part of the build: before the product libraries compile, scripts/check-layers
# reads the includes of src/ and fails the build on one that a floor may not use, printing
# each. VMU_CHECK_LAYERS turns it off; so does the environment variable of the same name
# (VMU_CHECK_LAYERS=OFF ./scripts/test), which overrides the cached value whenever CMake runs
# with it set.

option(VMU_CHECK_LAYERS "Fail the build when a file of src/ includes a floor it may not" ON)
if(DEFINED ENV{VMU_CHECK_LAYERS})
  set(VMU_CHECK_LAYERS "$ENV{VMU_CHECK_LAYERS}" CACHE BOOL
      "Fail the build when a file of src/ includes a floor it may not" FORCE)
endif()

if(VMU_CHECK_LAYERS)
  find_package(Python3 COMPONENTS Interpreter)
  if(NOT Python3_Interpreter_FOUND)
    message(WARNING "No Python 3: the layers of src/ are not checked in the build")
  else()
    # Always run: it takes a moment, and a changed include is then never missed.
    add_custom_target(check_layers
      COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/scripts/check-layers"
              "${PROJECT_SOURCE_DIR}/src"
      COMMENT "Checking the includes of src/ against the floors"
      VERBATIM)
    # Every floor builds on the lowest one, so nothing of src/ compiles before the check.
    add_dependencies(vmu_platform check_layers)
  endif()
endif()
