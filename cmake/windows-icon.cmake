# The program icon as a resource of the Windows programs: Explorer shows it for the .exe files,
# and SDL gives the windows the first icon of their own program. REALM_WINDOWS_ICON names the
# .ico the Linux build writes beside the demo world (scripts/windows passes it).
set(REALM_WINDOWS_ICON "" CACHE FILEPATH "The .ico put into the Windows programs")
if(NOT REALM_WINDOWS_ICON)
  message(STATUS "REALM_WINDOWS_ICON not given: the Windows programs carry no icon")
  return()
endif()
if(NOT EXISTS "${REALM_WINDOWS_ICON}")
  message(FATAL_ERROR "REALM_WINDOWS_ICON names no file: ${REALM_WINDOWS_ICON}")
endif()
set(REALM_ICON_RC ${CMAKE_BINARY_DIR}/program-icon.rc)
file(CONFIGURE OUTPUT ${REALM_ICON_RC} CONTENT "1 ICON \"@REALM_WINDOWS_ICON@\"\n" @ONLY)
set_property(SOURCE ${REALM_ICON_RC} APPEND PROPERTY OBJECT_DEPENDS ${REALM_WINDOWS_ICON})
foreach(program realmgame vramtool)
  target_sources(${program} PRIVATE ${REALM_ICON_RC})
endforeach()
