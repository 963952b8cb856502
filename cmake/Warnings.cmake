# Warnings for all of our own targets. Every folder the build adds is our own code; the
# third-party headers (Qt, GoogleTest, Google Benchmark) come in as system headers, whose
# warnings the compiler keeps to itself, and nothing is generated (no moc).
add_compile_options(-Wall -Wextra -Wpedantic -Wno-unused-parameter)
# With KEYSTONE_WERROR a warning fails the build (scripts/test.sh builds so, in Release and in
# Debug), so that none creeps in unseen.
#
# GCC 12 at -O3 (Release) reports a false -Wrestrict (GCC bug 105329 and relatives) inside
# std::string for two shapes of expression, depending on what it inlines: a literal added to a
# temporary string ("K" + std::to_string(n)) and a one-character literal assigned to a string
# (text = "5"). Write those as std::string("K").append(std::to_string(n)) and text = '5'.
option(KEYSTONE_WERROR "Treat the compiler's warnings in our own code as errors" OFF)
if(KEYSTONE_WERROR)
  add_compile_options(-Werror)
endif()
