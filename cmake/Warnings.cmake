# Warnings for all of our own targets. Every folder the build adds is our own code; the
# third-party headers (Qt, GoogleTest, Google Benchmark) come in as system headers, whose
# warnings the compiler keeps to itself, and nothing is generated (no moc).
add_compile_options(-Wall -Wextra -Wpedantic -Wno-unused-parameter)
# With KEYSTONE_WERROR a warning fails the build (scripts/test.sh builds so), so that none
# creeps in unseen.
option(KEYSTONE_WERROR "Treat the compiler's warnings in our own code as errors" OFF)
if(KEYSTONE_WERROR)
  add_compile_options(-Werror)
endif()
