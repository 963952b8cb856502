# Sourced by the scripts that build what they run: build_targets DIR TYPE TARGET... installs
# what the machine lacks, configures DIR with CMAKE_BUILD_TYPE=TYPE (through ccache where the
# machine has it) and builds the targets, JOBS at a time (all cores unless JOBS is set).
build_targets() {
  local dir=$1 type=$2
  shift 2
  bash scripts/install-deps.sh
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="$PWD"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" >/dev/null
  cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target "$@"
}

# build_program: the program as run.sh starts it, a release build: build/run/app/keystone.
build_program() {
  build_targets build/run Release keystone
}
