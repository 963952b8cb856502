# Sourced by the soak scripts: soak_build TARGET... builds the targets in build/soak
# (RelWithDebInfo, through ccache where the machine has it), installing what is missing first.
soak_build() {
  bash scripts/install-deps.sh >/dev/null
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="$PWD"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B build/soak -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
  cmake --build build/soak -j "$(nproc)" --target "$@"
}
