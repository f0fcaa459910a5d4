# Shared by run.sh and test.sh: installs what is missing, quietly, and builds.
set -euo pipefail

CALDRIM_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$CALDRIM_ROOT"
# Kept in the real home, also when the tests point HOME at a throwaway folder.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
JOBS="$(nproc)"

# Installs the named Debian packages that are not installed yet.
install_packages()
{
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ "${#missing[@]}" -eq 0 ] && return 0

    echo "Installing ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages and not root: run as root or install them first." >&2
        exit 1
    fi
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

BUILD_PACKAGES=(
    build-essential cmake pkg-config ccache
    juce-modules-source
    libasound2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxcomposite-dev libxext-dev
    libgl-dev libpng-dev libjpeg-dev zlib1g-dev libexpat1-dev
    fonts-liberation fonts-dejavu-core
)

TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
    clang libclang-rt-14-dev
)

# run_logged LOG COMMAND...: runs quietly; on failure prints the errors and the log's tail.
run_logged()
{
    local log="$1"
    shift
    if ! "$@" >>"$log" 2>&1; then
        grep -E "error|Error" "$log" | head -40 >&2 || true
        tail -20 "$log" >&2
        echo "Failed: $*; the whole log is $log" >&2
        exit 1
    fi
}

# configure DIR [cmake options...]
configure()
{
    local dir="$1"
    shift
    mkdir -p "$dir"
    : >"$dir/build.log"
    run_logged "$dir/build.log" cmake -S "$CALDRIM_ROOT" -B "$dir" \
        -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@"
}

# build DIR [targets...]: all targets when none is named.
build()
{
    local dir="$1"
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    run_logged "$dir/build.log" cmake --build "$dir" --parallel "$JOBS" "${targets[@]}"
}

# configure_and_build DIR [cmake options...]
configure_and_build()
{
    configure "$@"
    build "$1"
}
