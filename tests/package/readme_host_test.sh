#!/usr/bin/env bash
# Installs the build, moves the installation, and builds and runs the README's host against it.
set -euo pipefail
source_folder=$1 build_folder=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

readme_block() { sed -n "/^\`\`\`$1\$/,/^\`\`\`\$/{/^\`\`\`/!p}" "$source_folder/README.md"; }

cmake --install "$build_folder" --prefix "$work/installed"
mv installed moved
readme_block c >host.c
readme_block cmake >CMakeLists.txt
cmake -S . -B build -G Ninja -DCMAKE_PREFIX_PATH="$work/moved" -DCMAKE_C_FLAGS='-std=c11 -Wall -Wpedantic -Werror'
cmake --build build

"$build_folder/test-bin/make_sample" .
diff <(build/host) <(printf '%s\n' 49.00 129.60 18.75 441.00)
diff <(moved/bin/dictread bookshop.dc5 Shops.City) <(printf '%s\n' Shops.City Leeds Málaga)

# The headers assert the sizes that their records have where pointers are 32 bits wide. No 32-bit C library
# is needed for that, only a stand-in for this header.
echo 'typedef __CHAR16_TYPE__ char16_t;' >moved/include/uchar.h
for header in moved/include/dictdriver/*.h; do
  gcc -m32 -ffreestanding -std=c11 -fsyntax-only -I moved/include -xc "$header"
done
