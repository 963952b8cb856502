# RapidCheck (Debian's librapidcheck-dev, installed by scripts/install-deps.sh): the property
# tests draw their random cases with it, shrink a failure and print its seed.
include_guard(GLOBAL)
find_package(rapidcheck CONFIG REQUIRED)
