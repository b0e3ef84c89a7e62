# The GUI program `kelvra`: core + the GTK shell, with the front end's built pages
# compiled in (GResource). `kelvra-test-pages` is the same program with the shell's test
# page set, for the Xvfb smoke test.
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1 gtk+-3.0)
find_program(GLIB_COMPILE_RESOURCES glib-compile-resources REQUIRED)

set(KELVRA_TEST_PAGES ${CMAKE_SOURCE_DIR}/tests/shell/pages)
if(EXISTS ${CMAKE_SOURCE_DIR}/web/dist/index.html)
  set(KELVRA_DEFAULT_WEB_DIST ${CMAKE_SOURCE_DIR}/web/dist)
else()
  set(KELVRA_DEFAULT_WEB_DIST ${KELVRA_TEST_PAGES})
endif()
set(KELVRA_WEB_DIST "" CACHE PATH "Folder of built pages embedded into kelvra (default: web/dist, else the test pages)")
if(KELVRA_WEB_DIST)
  set(KELVRA_EMBEDDED_PAGES ${KELVRA_WEB_DIST})
else()
  set(KELVRA_EMBEDDED_PAGES ${KELVRA_DEFAULT_WEB_DIST})
endif()
message(STATUS "kelvra embeds pages from ${KELVRA_EMBEDDED_PAGES}")

# Writes <name>.gresource.xml listing every file of `dir` under /kelvra/web and adds a
# command that compiles it into <name>.c; the C file's name goes into `out_var`.
function(kelvra_embed_pages name dir out_var)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${dir} ${dir}/*)
  list(SORT files)
  set(xml "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gresources>\n  <gresource prefix=\"/kelvra/web\">\n")
  set(deps "")
  foreach(f ${files})
    string(REPLACE "&" "&amp;" escaped "${f}")
    string(REPLACE "<" "&lt;" escaped "${escaped}")
    string(APPEND xml "    <file>${escaped}</file>\n")
    list(APPEND deps ${dir}/${f})
  endforeach()
  string(APPEND xml "  </gresource>\n</gresources>\n")
  set(xml_file ${CMAKE_BINARY_DIR}/generated/${name}.gresource.xml)
  file(WRITE ${xml_file}.tmp "${xml}")
  file(COPY_FILE ${xml_file}.tmp ${xml_file} ONLY_IF_DIFFERENT)
  set(c_file ${CMAKE_BINARY_DIR}/generated/${name}.c)
  add_custom_command(
    OUTPUT ${c_file}
    COMMAND ${GLIB_COMPILE_RESOURCES} --sourcedir=${dir} --generate-source --c-name=${name} --target=${c_file} ${xml_file}
    DEPENDS ${xml_file} ${deps}
    COMMENT "Embedding pages from ${dir}"
    VERBATIM)
  set(${out_var} ${c_file} PARENT_SCOPE)
endfunction()

file(GLOB KELVRA_SHELL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/shell/gtk/*.cpp)
add_library(kelvra_shell STATIC ${KELVRA_SHELL_SOURCES})
target_link_libraries(kelvra_shell PUBLIC kelvra_core PkgConfig::WEBKIT)

kelvra_embed_pages(kelvra_web_pages ${KELVRA_EMBEDDED_PAGES} KELVRA_PAGES_C)
add_executable(kelvra ${CMAKE_SOURCE_DIR}/src/main.cpp ${KELVRA_PAGES_C})
target_link_libraries(kelvra PRIVATE kelvra_shell)

kelvra_embed_pages(kelvra_test_pages ${KELVRA_TEST_PAGES} KELVRA_TEST_PAGES_C)
add_executable(kelvra-test-pages ${CMAKE_SOURCE_DIR}/src/main.cpp ${KELVRA_TEST_PAGES_C})
target_link_libraries(kelvra-test-pages PRIVATE kelvra_shell)

# For the smoke test: notes script-message replies made in a JS context that WebKit had let go.
add_library(kelvra_reply_context_probe MODULE ${CMAKE_SOURCE_DIR}/tests/shell/reply_context_probe.c)
target_link_libraries(kelvra_reply_context_probe PRIVATE ${CMAKE_DL_LIBS})
