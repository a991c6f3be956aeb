# zlib from the mingw-w64 package, minizip's unzip reader from the zlib source, GoogleTest from its source.

find_library(ZLIB_STATIC NAMES libz.a REQUIRED)
find_path(ZLIB_INCLUDE zlib.h REQUIRED)
add_library(zlib STATIC IMPORTED GLOBAL)
set_target_properties(zlib PROPERTIES IMPORTED_LOCATION ${ZLIB_STATIC} INTERFACE_INCLUDE_DIRECTORIES ${ZLIB_INCLUDE})

set(ZLIB_SOURCE_DIR "${PROJECT_SOURCE_DIR}/.deps/zlib" CACHE PATH "Unpacked zlib source package (scripts/setup.sh fetches it)")
set(MINIZIP_DIR "${ZLIB_SOURCE_DIR}/contrib/minizip")
if(NOT EXISTS "${MINIZIP_DIR}/unzip.c")
  message(FATAL_ERROR "minizip not found in ${MINIZIP_DIR}; run scripts/setup.sh or set ZLIB_SOURCE_DIR")
endif()
add_library(minizip STATIC ${MINIZIP_DIR}/unzip.c ${MINIZIP_DIR}/ioapi.c ${MINIZIP_DIR}/iowin32.c)
target_include_directories(minizip SYSTEM PUBLIC ${MINIZIP_DIR})
target_compile_definitions(minizip PRIVATE NOUNCRYPT)
target_compile_options(minizip PRIVATE -w)
target_link_libraries(minizip PUBLIC zlib)

if(VELMO_BUILD_TESTS)
  set(GOOGLETEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest source (Debian package googletest)")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# libjpeg-turbo's decompressor, portable C, from its source (scripts/setup.sh fetches it): the
# pictures are decoded at a reduced scale straight into the size they are shown at.
set(JPEG_SOURCE_DIR "${PROJECT_SOURCE_DIR}/.deps/libjpeg-turbo" CACHE PATH "Unpacked libjpeg-turbo source package (scripts/setup.sh fetches it)")
if(NOT EXISTS "${JPEG_SOURCE_DIR}/jdapistd.c")
  message(FATAL_ERROR "libjpeg-turbo not found in ${JPEG_SOURCE_DIR}; run scripts/setup.sh or set JPEG_SOURCE_DIR")
endif()
set(JPEG_DECODER_SOURCES
  jcomapi.c jdapimin.c jdapistd.c jdatasrc.c jdcoefct.c jdcolor.c jddctmgr.c jdhuff.c jdicc.c
  jdinput.c jdmainct.c jdmarker.c jdmaster.c jdmerge.c jdphuff.c jdpostct.c jdsample.c jerror.c
  jidctflt.c jidctfst.c jidctint.c jidctred.c jquant1.c jquant2.c jutils.c jmemmgr.c jmemnobs.c
  jsimd_none.c)
list(TRANSFORM JPEG_DECODER_SOURCES PREPEND "${JPEG_SOURCE_DIR}/")
set(COPYRIGHT_YEAR "1991-2023")
configure_file(${JPEG_SOURCE_DIR}/jversion.h.in ${CMAKE_BINARY_DIR}/jpeg/jversion.h @ONLY)
add_library(jpeg STATIC ${JPEG_DECODER_SOURCES})
target_include_directories(jpeg PRIVATE ${CMAKE_BINARY_DIR}/jpeg)
target_include_directories(jpeg SYSTEM PUBLIC ${PROJECT_SOURCE_DIR}/cmake/jpeg ${JPEG_SOURCE_DIR})
target_compile_options(jpeg PRIVATE -w)
