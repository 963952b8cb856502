# RapidCheck (Debian's librapidcheck-dev), with its Google Test integration: the property tests
# of random sequences of steps, shrunk to the shortest that fails.
include_guard(GLOBAL)
find_package(rapidcheck CONFIG REQUIRED)
