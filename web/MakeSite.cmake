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
foreach(name tarnwick.js tarnwick.wasm tarnwick.data index.html app.js style.css manifest.webmanifest)
  file(SHA256 ${SITE}/${name} h)
  string(APPEND hashes ${h})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 TARNWICK_WEB_VERSION)
configure_file(${PAGE_DIR}/sw.js ${SITE}/sw.js @ONLY)

foreach(side 192 512)
  set(icon ${SITE}/icon-${side}.png)
  if(ICON_TOOL AND NOT EXISTS ${icon})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
                            ${ICON_TOOL} ${ASSET_DIR} ${icon} ${side} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "cannot draw the ${side}-pixel icon with ${ICON_TOOL}")
    endif()
  endif()
endforeach()
