#!/usr/bin/env bash
# Fails when a file under src/ includes a module of its own layer or of a layer above
# (cmake/module_layers.txt), when a folder of src/ is in no layer, or when the README's
# layout drawing lists the modules in another order.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=cmake/module_layers.txt

declare -A layer_of
order=()
line_number=0
while read -r line; do
  line=${line%%#*}
  [ -n "${line// /}" ] || continue
  line_number=$((line_number + 1))
  for module in $line; do
    layer_of[$module]=$line_number
    order+=("$module")
  done
done <"$layers"

failed=0
for folder in src/*/; do
  module=$(basename "$folder")
  if [ -z "${layer_of[$module]:-}" ]; then
    echo "src/$module/ is in no layer of $layers"
    failed=1
  fi
done

# Every quoted include that names a module: file:line:#include "module/..."
while IFS=: read -r file line text; do
  from=${file#src/}
  from=${from%%/*}
  to=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^/"]+)\/.*/\1/' <<<"$text")
  [ "$from" != "$to" ] || continue
  [ -n "${layer_of[$to]:-}" ] && [ -n "${layer_of[$from]:-}" ] || continue
  if [ "${layer_of[$to]}" -ge "${layer_of[$from]}" ]; then
    echo "$file:$line: $from includes $to, which is not below it: $text"
    failed=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^/"]+/' src)

# The README's layout drawing names the modules (src/<module>/) in the layers' order.
drawn=$(sed -n '/^## Layout/,/^## /p' README.md | grep -oE 'src/[a-z_]+/' | sed -E 's#src/([a-z_]+)/#\1#' | awk '!seen[$0]++')
if [ "$drawn" != "$(printf '%s\n' "${order[@]}")" ]; then
  echo "README.md: the layout drawing lists the modules as"
  echo "$drawn" | paste -sd' ' -
  echo "but $layers orders them as"
  printf '%s\n' "${order[@]}" | paste -sd' ' -
  failed=1
fi

[ "$failed" = 0 ] && echo "module layers: every include points down"
exit "$failed"
