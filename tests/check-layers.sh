#!/usr/bin/env bash
# Fails when a source file includes a header of a higher layer. The layers,
# lowest first, and what each may include:
#   platform      platform
#   resources     resources
#   model         platform, resources, model
#   codegen       the above and codegen
#   editor        the above and editor
#   help          platform, resources, model, help
#   shell         everything but help (the designer program on top)
set -u
src=${1:-$(cd "$(dirname "$0")/../src" && pwd)}

allowed() {
  case $1 in
    platform) echo "platform" ;;
    resources) echo "resources" ;;
    model) echo "platform resources model" ;;
    codegen) echo "platform resources model codegen" ;;
    editor) echo "platform resources model codegen editor" ;;
    help) echo "platform resources model help" ;;
    shell) echo "platform resources model codegen editor shell" ;;
  esac
}

# The layer a path below src/ belongs to: its first folder.
layer_of() {
  echo "${1%%/*}"
}

status=0
while IFS= read -r file; do
  rel=${file#"$src"/}
  from=$(layer_of "$rel")
  ok=" $(allowed "$from") "
  while IFS= read -r header; do
    [ -e "$src/$header" ] || continue  # a system or generated header
    to=$(layer_of "$header")
    if [[ $ok != *" $to "* ]]; then
      echo "$rel includes $header: $from may not use $to" >&2
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -name '*.h' -o -name '*.cpp' -o -name '*.cc')

[ $status = 0 ] && echo "every include points down"
exit $status
