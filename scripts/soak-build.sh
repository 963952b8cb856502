# Sourced by the soak scripts: soak_build TARGET... builds the targets in build/soak
# (RelWithDebInfo), installing what is missing first.
. scripts/build-targets.sh
soak_build() {
  build_targets build/soak RelWithDebInfo "$@"
}
