# With YX_SANITIZE every target is built with ASan and UBSan, and any UBSan finding
# aborts, so a test run fails on it instead of printing and going on.
if(YX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzz builds instrument everything for coverage and catch memory and UB faults too.
if(YX_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                      -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()
