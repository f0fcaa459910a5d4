#!/usr/bin/env bash
# Builds static 64-bit Windows libpng, libjpeg and expat, which Debian does
# not package for MinGW, from Debian's own source packages.
#
#   scripts/windows-deps.sh [WORK_DIR]    (default: build/windows/deps)
#
# The sources come through apt from the Debian archives this machine already
# uses: their entries are copied as source entries into a private apt folder
# under WORK_DIR, so the system's apt configuration stays untouched. The
# libraries are installed into WORK_DIR/prefix; a library that is already
# there is not built again.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="${1:-$root/build/windows/deps}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
prefix="$work/prefix"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
jobs="$(nproc)"

apt_dir="$work/apt"
apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o "Acquire::Languages=none"
    -q
)
if [ "$(id -u)" -eq 0 ]; then
    # The private folders belong to root, where apt's download user cannot write.
    apt_options+=(-o "APT::Sandbox::User=root")
fi

# Writes a source entry for every binary entry of this release in the system's
# apt configuration, in both the one-line and the deb822 formats.
write_source_entries()
{
    local codename
    codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    rm -f "$apt_dir/sources.list.d/"*

    local suite_pattern="^$codename([-/][a-z]+)?$"
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        if [ -e "$file" ]; then cat "$file"; fi
    done | awk -v suite="$suite_pattern" '
            $1 == "deb" {
                for (i = 2; i <= NF; ++i)
                    if ($i ~ suite) { print "deb-src" substr ($0, 4); break }
            }' >"$apt_dir/sources.list"

    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        awk -v suite="$suite_pattern" '
            BEGIN { RS = ""; ORS = "\n\n" }
            {
                n = split ($0, lines, "\n")
                binary = 0; thisRelease = 0; disabled = 0; out = ""
                for (i = 1; i <= n; ++i)
                {
                    line = lines[i]
                    if (line ~ /^#/) continue
                    if (line ~ /^Types:/)
                    {
                        binary = (line ~ /[: ]deb( |$)/)
                        line = "Types: deb-src"
                    }
                    if (line ~ /^Suites:/)
                    {
                        m = split (line, words, " ")
                        for (j = 2; j <= m; ++j)
                            if (words[j] ~ suite) thisRelease = 1
                    }
                    if (line ~ /^Enabled: *no/) disabled = 1
                    out = out line "\n"
                }
                if (binary && thisRelease && ! disabled) printf "%s\n", out
            }' "$file" >"$apt_dir/sources.list.d/$(basename "$file")"
    done

    if ! grep -qs "deb-src" "$apt_dir/sources.list" && ! grep -qs "deb-src" "$apt_dir/sources.list.d/"*; then
        echo "No apt entry for Debian $codename found in /etc/apt" >&2
        exit 1
    fi
}

# fetch_source PACKAGE: unpacks Debian's source of PACKAGE into $work/src/PACKAGE.
sources_ready=
fetch_source()
{
    local package="$1"
    local dest="$work/src/$package"
    [ -f "$dest/.unpacked" ] && return 0

    # Fresh indexes on every run that downloads, since an archive drops a
    # source version once a newer one replaces it.
    if [ -z "$sources_ready" ]; then
        write_source_entries
        apt-get "${apt_options[@]}" update >"$apt_dir/update.log" 2>&1 \
            || { cat "$apt_dir/update.log" >&2; exit 1; }
        sources_ready=yes
    fi

    # Newest version first; a mirror may list a source in its index and still
    # not serve its files, so older versions are tried in turn.
    local download="$work/download/$package" version
    for version in $(apt-cache "${apt_options[@]}" madison "$package" \
                         | awk -F'|' '$3 ~ /Sources/ { gsub (/ /, "", $2); print $2 }' | sort -u -r -V); do
        rm -rf "$download" "$dest"
        mkdir -p "$download" "$work/src"
        if (cd "$download" && apt-get "${apt_options[@]}" source --download-only "$package=$version" >/dev/null 2>&1); then
            dpkg-source --no-check -x "$download"/*.dsc "$dest" >/dev/null
            echo "$version" >"$dest/.unpacked"
            echo "Using $package $version"
            return 0
        fi
    done
    echo "No source of $package could be downloaded" >&2
    exit 1
}

# cmake_install NAME SOURCE_DIR [cmake options...]
cmake_install()
{
    local name="$1" source="$2"
    shift 2
    local build="$work/build/$name"
    local log="$work/$name.log"
    if ! { cmake -S "$source" -B "$build" \
               -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
               -DCMAKE_BUILD_TYPE=Release \
               -DCMAKE_INSTALL_PREFIX="$prefix" \
               -DCMAKE_INSTALL_LIBDIR="$prefix/lib" \
               "$@" \
           && cmake --build "$build" --parallel "$jobs" \
           && cmake --install "$build"; } >"$log" 2>&1; then
        tail -30 "$log" >&2
        echo "Building $name failed; the whole log is $log" >&2
        exit 1
    fi
}

if [ ! -f "$prefix/lib/libpng16.a" ]; then
    echo "Building the Windows libpng from Debian's libpng1.6 source"
    fetch_source libpng1.6
    cmake_install libpng "$work/src/libpng1.6" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_USE_STATIC_LIBS=ON
fi

if [ ! -f "$prefix/lib/libjpeg.a" ]; then
    echo "Building the Windows libjpeg from Debian's libjpeg-turbo source"
    fetch_source libjpeg-turbo
    # Without SIMD, so that no assembler beyond the toolchain is needed.
    cmake_install libjpeg "$work/src/libjpeg-turbo" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
    # JUCE's JPEG loader asks for the library's internal declarations too.
    cp "$work/src/libjpeg-turbo/jpegint.h" "$prefix/include/"
fi

if [ ! -f "$prefix/lib/libexpat.a" ]; then
    echo "Building the Windows expat from Debian's expat source"
    fetch_source expat
    # Without DTD support: Debian's patches test XML_DTD == 1, which expat's
    # CMake build defines without a value, and the plug-in refuses every DTD.
    cmake_install expat "$work/src/expat/expat" \
        -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
        -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF -DEXPAT_DTD=OFF
fi

echo "Windows libraries are in $prefix"
