# RapidCheck (Debian's librapidcheck-dev, installed by scripts/install-deps.sh), with its Google
# Test integration: the property tests draw random cases and sequences of steps with it, shrink a
# failure to the shortest that fails and print its seed.
include_guard(GLOBAL)
find_package(rapidcheck CONFIG REQUIRED)
