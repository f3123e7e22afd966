# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model, which
# std::thread and std::mutex need). Libraries are looked up only below the Windows prefixes:
# the compilers' own and REALM_MINGW_PREFIX (the libraries scripts/windows builds).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(REALM_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${REALM_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${REALM_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${REALM_MINGW_HOST}-windres)

if(NOT REALM_MINGW_PREFIX AND DEFINED ENV{REALM_MINGW_PREFIX})
  set(REALM_MINGW_PREFIX $ENV{REALM_MINGW_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${REALM_MINGW_HOST} ${REALM_MINGW_PREFIX} ${CMAKE_INSTALL_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
