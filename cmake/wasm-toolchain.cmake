# Builds the page's explainer for WebAssembly with clang and wasm-ld: the
# program with its steps noted (src/steps/steps.h), with no C or C++
# library. The two C++ headers it includes come from src/platform/wasm.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET wasm32)
# wasm-ld needs an index in each archive, which only LLVM's tools write.
set(CMAKE_AR llvm-ar)
set(CMAKE_RANLIB llvm-ranlib)
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${CMAKE_CURRENT_LIST_DIR}/../src/platform/wasm/include)
# Each note of a step names its file from the top of the tree, so the
# module is the same wherever the tree stands.
get_filename_component(luvut_tree ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(CMAKE_CXX_FLAGS_INIT "-ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics -ffile-prefix-map=${luvut_tree}/=")
# No start-up code and no entry: the page calls the module's exports. The
# stack is small, as the program needs little, and the names go.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-nostdlib -Wl,--no-entry -Wl,--strip-all -Wl,-z,stack-size=8192")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
