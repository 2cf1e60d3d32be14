# The browser build: the game's sources compiled to WebAssembly with
# emscripten (configured through emcmake by ./run --web-build).
#
# What differs from the native targets, and why:
# - No SQLite exists for WebAssembly here: the two stores are built from
#   web/storage/ instead (same headers, same contract, files of their own
#   format in the IndexedDB-backed data folder). The developer's event view
#   (`dragonbow events`) and the command-line entry point are left out; the
#   page's entry point is web/src/.
# - The header-only libraries (nlohmann-json, CLI11, stb) come from the
#   system's include folder through links of their own, never the whole
#   /usr/include, whose C library headers would shadow emscripten's.
# - The fonts are embedded as generated arrays (WebAssembly has no .incbin).
# - Threads are real (pthreads over shared memory): the page must be served
#   cross-origin isolated, which web/serve.py does.

set(web_sources "")
foreach(dir engine platform game monetization startup content render app web)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND web_sources ${found})
endforeach()
list(FILTER web_sources EXCLUDE REGEX
     ".*/(engine/storage/PreferencesStore|platform/analytics/EventStore|platform/analytics/EventLogReader|app/main|app/Application|app/EventsCommand|render/EmbeddedFont)\\.cpp$")

set(web_system_include ${CMAKE_BINARY_DIR}/system-include)
file(MAKE_DIRECTORY ${web_system_include})
foreach(lib nlohmann CLI stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: run scripts/install-deps")
  endif()
  if(NOT EXISTS ${web_system_include}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${web_system_include}/${lib} SYMBOLIC)
  endif()
endforeach()

set(DRAGONBOW_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(DRAGONBOW_DISPLAY_FONT /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
set(DRAGONBOW_ICON_FONT /usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf)
set(web_font_source ${CMAKE_BINARY_DIR}/generated/EmbeddedFont.cpp)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${web_font_source}
                   COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/web/tools/embed_font.py
                           ${DRAGONBOW_FONT} ${DRAGONBOW_DISPLAY_FONT} ${DRAGONBOW_ICON_FONT} ${web_font_source}
                   DEPENDS ${DRAGONBOW_FONT} ${DRAGONBOW_DISPLAY_FONT} ${DRAGONBOW_ICON_FONT}
                           ${CMAKE_SOURCE_DIR}/web/tools/embed_font.py
                   COMMENT "Embedding the fonts")

# C++ exceptions are emscripten's JavaScript ones: every call that may throw,
# made where a catch or a destructor waits for it, goes through an invoke_
# trampoline in JavaScript. The step's own loops are written to need few (the
# update pass and the physics step each guard their whole walk once): 34 a
# step of the level-60 battle, ./run --web-bench counts them. WebAssembly's
# own exceptions (-fwasm-exceptions) would need none, but with -pthread this
# emscripten's (3.1.6) typed catch clauses never match, only catch (...)
# does: a bad scenario line given to window.dragonbow.run then throws to
# JavaScript instead of returning its status.
set(web_flags -pthread -fexceptions)
add_executable(dragonbow ${web_sources} ${web_font_source})
# The bridge to the coroutine names comes first: this libc++ has them only under std::experimental.
target_include_directories(dragonbow BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/web/include)
target_compile_options(dragonbow PRIVATE -include ${CMAKE_SOURCE_DIR}/web/include/StandardLibraryGaps.h
                       -Wno-deprecated-experimental-coroutine)
target_include_directories(dragonbow PRIVATE ${CMAKE_SOURCE_DIR} ${web_system_include} ${web_system_include}/stb)
target_compile_options(dragonbow PRIVATE ${web_flags})
set_target_properties(dragonbow PROPERTIES SUFFIX ".js")
target_link_options(dragonbow PRIVATE ${web_flags}
  -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal -lidbfs.js
  # Memory is fixed (the game needs a few tens of MB): a growable shared
  # memory makes every WebGL call from JavaScript check the heap first, which
  # tripled the battle's frame time in headless Chromium.
  -sINITIAL_MEMORY=256MB -sTOTAL_STACK=1MB
  # The game's seven threads (the Firebase, ByteBrew, SolarEngine and
  # activity UI workers, the two ad networks' callback threads, the event
  # store's writer) start from a pool made at load, with room to spare: a
  # thread asked for beyond the pool cannot start while the main thread
  # waits for it.
  -sPTHREAD_POOL_SIZE=10
  -sEXIT_RUNTIME=0 -sENVIRONMENT=web,worker
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS,IDBFS
  --pre-js ${CMAKE_SOURCE_DIR}/web/page/pre.js)
set_property(TARGET dragonbow APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/pre.js
             ${CMAKE_SOURCE_DIR}/web/page/index.html ${CMAKE_SOURCE_DIR}/web/page/mixer.js)

# The page beside the program: index.html and the sound mixer's worklet.
add_custom_command(TARGET dragonbow POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/page/index.html
                           $<TARGET_FILE_DIR:dragonbow>/index.html
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/page/mixer.js
                           $<TARGET_FILE_DIR:dragonbow>/mixer.js)
