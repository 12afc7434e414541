# The build tree scripts/package makes the Debian package from (cmake -C packaging/package-build.cmake):
# only what the package installs, so no tests and no benchmarks, which are most of the targets.
set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(ORVANE_BUILD_TESTS OFF CACHE BOOL "")
set(ORVANE_BUILD_BENCH OFF CACHE BOOL "")
set(ORVANE_BUILD_FUZZ OFF CACHE BOOL "")
set(ORVANE_BUILD_GUI ON CACHE BOOL "")
