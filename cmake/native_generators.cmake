# The asset generators of tools/ run on the build machine, so the web build builds them
# with the machine's own compiler in a build of their own (build/<preset>/native_generators)
# that writes what they make into this build's generated assets.
include(ExternalProject)
ExternalProject_Add(native_generators
  SOURCE_DIR "${CMAKE_SOURCE_DIR}"
  BINARY_DIR "${CMAKE_BINARY_DIR}/native_generators"
  CMAKE_ARGS -DQT_GENERATORS_ONLY=ON -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
             -DCMAKE_BUILD_TYPE=Release "-DQT_GENERATED_ASSETS_DIR=${QT_GENERATED_ASSETS_DIR}"
             -DCMAKE_TOOLCHAIN_FILE= -DCMAKE_CXX_COMPILER=c++
  BUILD_COMMAND "${CMAKE_COMMAND}" --build <BINARY_DIR> --target generated_assets
  INSTALL_COMMAND ""
  # Ninja in the generators' build knows what changed.
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)
add_custom_target(generated_assets ALL DEPENDS native_generators)

# What the tests need of the generated assets, as tools/CMakeLists.txt gives the native build.
foreach(reads_generated audio_tests ui_tests render_tests gl_tests)
  if(TARGET ${reads_generated})
    add_dependencies(${reads_generated} generated_assets)
  endif()
endforeach()
foreach(names_generated audio_tests ui_tests gl_tests)
  if(TARGET ${names_generated})
    target_compile_definitions(${names_generated} PRIVATE
                               QT_GENERATED_ASSETS_DIR="${QT_GENERATED_ASSETS_DIR}")
  endif()
endforeach()
