# KAVTO_SANITIZE builds every target with AddressSanitizer (with its leak checker)
# and UndefinedBehaviorSanitizer. Every program then stops at its first report with
# a non-zero status, so a test that provokes one fails; the settings are built into
# the programs, so the simulators and programs a test starts carry them too.
option(KAVTO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(KAVTO_SANITIZE)
  # GCC's "undefined" leaves out float-cast-overflow: a double beyond an int's range
  # converted to int.
  set(kavto_sanitizer_flags -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                            -fno-omit-frame-pointer)
  add_compile_options(${kavto_sanitizer_flags})
  add_link_options(${kavto_sanitizer_flags})

  add_library(kavto_sanitizer_options OBJECT ${CMAKE_CURRENT_LIST_DIR}/SanitizerOptions.cpp)
  # Every program made from here on links them; libraries need no copy of their own.
  link_libraries("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:kavto_sanitizer_options>")
endif()
