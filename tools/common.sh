# Shared by tools/play, tools/test and tools/setup.
QORVAN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QORVAN_BUILD="${QORVAN_BUILD:-$QORVAN_ROOT/build/release}"

qorvan_configure_and_build() {
  local jobs
  jobs="$(nproc 2>/dev/null || echo 2)"
  if [ ! -f "$QORVAN_BUILD/build.ninja" ]; then
    cmake -S "$QORVAN_ROOT" -B "$QORVAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  fi
  cmake --build "$QORVAN_BUILD" --parallel "$jobs"
}
