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
# The README shows the files of examples/host whole.
mkdir host
readme_block c >host/host.c
readme_block cmake >host/CMakeLists.txt
diff host/host.c "$source_folder/examples/host/host.c"
diff host/CMakeLists.txt "$source_folder/examples/host/CMakeLists.txt"
cmake -S host -B build/host -G Ninja -DCMAKE_PREFIX_PATH="$work/moved" -DCMAKE_C_FLAGS='-Wall -Wpedantic -Werror'
cmake --build build/host

"$build_folder/test-bin/make_sample" build/sample
# The sample's maker answers its usage rather than making a folder of that name.
usage=$("$build_folder/test-bin/make_sample" --help)
[[ $usage == "Usage: make_sample FOLDER"$'\n'* && ! -e --help ]]
diff <(build/host/host) <(printf '%s\n' 49.00 129.60 18.75 441.00)
diff <(moved/bin/dictread build/sample/bookshop.dc5 Shops.City) <(printf '%s\n' Shops.City Leeds Málaga)
# Where the sample is not, the host says why it stops.
status=0
(cd host && ../build/host/host 2>../errors) || status=$?
((status == 1)) && grep -qx 'host: status [0-9]*' errors

# The headers assert the sizes that their records have where pointers are 32 bits wide. No 32-bit C library
# is needed for that, only a stand-in for this header.
echo 'typedef __CHAR16_TYPE__ char16_t;' >moved/include/uchar.h
for header in moved/include/dictdriver/*.h; do
  gcc -m32 -ffreestanding -std=c11 -fsyntax-only -I moved/include -xc "$header"
done
