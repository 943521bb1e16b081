# Shared by tools/play, tools/test and tools/setup.
QORVAN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QORVAN_BUILD="${QORVAN_BUILD:-$QORVAN_ROOT/build/release}"

# Configures the release build once, then builds the targets named after `--`
# (everything when none are named). Arguments before `--` go to CMake's configure.
qorvan_configure_and_build() {
  local jobs configure=() targets=()
  jobs="$(nproc 2>/dev/null || echo 2)"
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do configure+=("$1"); shift; done
  [ "${1:-}" = "--" ] && shift
  targets=("$@")
  if [ ! -f "$QORVAN_BUILD/build.ninja" ] || [ ${#configure[@]} -gt 0 ]; then
    cmake -S "$QORVAN_ROOT" -B "$QORVAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}" >/dev/null
  fi
  if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$QORVAN_BUILD" --parallel "$jobs" --target "${targets[@]}"
  else
    cmake --build "$QORVAN_BUILD" --parallel "$jobs"
  fi
}
