#!/bin/bash
# The W1 anchor: LibreOffice converts the workload, given as CSV, to xlsx; its start-up is part of
# what is measured. The profile folder is the caller's, made beforehand.
#
#   write_cells_libreoffice.sh <profile folder> <cells.csv> <output.xlsx>
set -euo pipefail
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
soffice "-env:UserInstallation=file://$1" --headless --convert-to xlsx --outdir "$out" "$2" >/dev/null 2>&1
mv "$out"/*.xlsx "$3"
