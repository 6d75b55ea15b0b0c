# Copies the page into the site folder next to the built game, names the service worker's
# cache after the built files, and draws the home-screen icons with the native icon tool.
file(GLOB files ${PAGE_DIR}/*)
foreach(f ${files})
  get_filename_component(name ${f} NAME)
  if(NOT name STREQUAL "sw.js")
    configure_file(${f} ${SITE}/${name} COPYONLY)
  endif()
endforeach()

set(hashes "")
foreach(name tarnwick.js tarnwick.wasm tarnwick.data levels/index.json languages.json index.html app.js bench.js style.css
             manifest.webmanifest)
  file(SHA256 ${SITE}/${name} h)
  string(APPEND hashes ${h})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 TARNWICK_WEB_VERSION)
# Every visit needs the rest of the interface, so the offline copy keeps its pack from the start.
file(READ ${SITE}/levels/index.json index)
string(JSON interface_pack ERROR_VARIABLE no_interface GET "${index}" interface file)
if(no_interface)
  set(TARNWICK_INTERFACE_FILES "")
else()
  set(TARNWICK_INTERFACE_FILES ", \"levels/${interface_pack}\"")
endif()
configure_file(${PAGE_DIR}/sw.js ${SITE}/sw.js @ONLY)

# The home-screen icons: the application's emblem, drawn by the native icon tool.
if(ICON_TOOL AND NOT EXISTS ${SITE}/icons/512x512/tarnwick.png)
  execute_process(COMMAND ${ICON_TOOL} ${SITE}/icons 192 512 RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot draw the home-screen icons with ${ICON_TOOL}")
  endif()
endif()
