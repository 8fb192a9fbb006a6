set(CMAKE_C_STANDARD 11)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_COMPILE_WARNING_AS_ERROR ON)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_INSTALL_RPATH "$ORIGIN")
set(CMAKE_C_FLAGS_DEBUG "-g1")
set(CMAKE_CXX_FLAGS_DEBUG "-g1")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

add_compile_options(
  -Wall -Wextra -Wpedantic -Wshadow -Wimplicit-fallthrough -Wno-missing-field-initializers
  "$<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor;-Woverloaded-virtual>"
  # Formula results depend on the order of floating-point operations.
  -ffp-contract=off)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # "Unique" symbols would keep a library in memory after the host has unloaded it.
  add_compile_options(-fno-gnu-unique)
  # g++ 12 reports overlapping copies inside std::string that cannot happen (its bug 105329).
  add_compile_options(-Wno-restrict)
endif()

if(DICTDRIVER_SANITIZERS)
  # A fuzzer's time goes to the code under test, which -O2 runs a tenth faster with the checks as they are.
  if(DICTDRIVER_SANITIZERS MATCHES fuzzer)
    add_compile_options(-O2)
  else()
    add_compile_options(-O1)
  endif()
  add_compile_options(-fsanitize=${DICTDRIVER_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${DICTDRIVER_SANITIZERS})
else()
  # The sanitizers' own symbols come from the executable, so only an ordinary build can ask for this.
  add_link_options(LINKER:--no-undefined)
endif()
