#!/bin/sh
# Keeps the layers' dependency direction true: each layer includes only from the layers below
# it, only the window uses QtWidgets/QtGui, and the engine uses no Qt at all. The static
# libraries would link in a cycle without complaint, so the includes are what is checked.
# The order, from the bottom: common, problems, assets and tracking (side by side), release,
# guided and candidate (side by side, both on release), workspace, then the front ends (app,
# cli, lsp), which include none of each other. The story map and the script are standard C++ on the
# engine, which includes neither. The language server sees the engine only through the project
# model's public headers and the story map built on it (it answers the map and shows its
# findings), and the engine never includes the editor features on it.
# Usage: layer_includes.sh SRC_DIR
src=${1:?usage: layer_includes.sh SRC_DIR}
status=0

# forbid LAYER PATTERN WHY: fails on every include line of src/LAYER that matches PATTERN.
forbid() {
  [ -d "$src/$1" ] || return 0
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*$2" "$src/$1" --include='*.h' --include='*.cpp')
  if [ -n "$hits" ]; then
    printf '%s\n%s\n\n' "src/$1 $3:" "$hits"
    status=1
  fi
}

above_tracking='release|guided|candidate|workspace|app|cli|lsp'
forbid common "[\"<](problems|assets|tracking|$above_tracking|engine)/" 'must not include a higher layer'
forbid problems "[\"<](assets|tracking|$above_tracking)/" 'must not include a higher layer'
forbid assets "[\"<]($above_tracking)/" 'must not include a higher layer'
forbid tracking "[\"<]($above_tracking)/" 'must not include a higher layer'
forbid release '["<](guided|candidate|workspace|app|cli)/' 'must not include a higher layer'
forbid guided '["<](candidate|workspace|app|cli)/' 'must not include the release candidate or a higher layer'
forbid candidate '["<](guided|workspace|app|cli)/' 'must not include the guided pages or a higher layer'
forbid workspace '["<](app|cli|lsp)/' 'must not include the front ends'
forbid lsp '["<](app|cli)/' 'is a front end: it must not include another one'
forbid lsp '<(QtWidgets|QtGui)(/|>)' 'is a front end on QtCore: never QtWidgets or QtGui'
forbid cli '["<](app|lsp)/' 'is a front end: it must not include another one'

# The language server sees the engine only through its public face for editors: the project
# model and the features on it. The engine's other headers may change without it noticing. Of the
# story map it sees the map, its graph description and the picture's layout.
include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*'
if [ -d "$src/lsp" ]; then
  hits=$(grep -rnE "$include_line[\"<]engine/" "$src/lsp" --include='*.h' --include='*.cpp' |
    grep -vE "[\"<]engine/(project_model\.h|features/editor_features\.h)[\">]")
  if [ -n "$hits" ]; then
    printf '%s\n%s\n\n' 'src/lsp may include only engine/project_model.h and engine/features/editor_features.h of the engine:' "$hits"
    status=1
  fi
  hits=$(grep -rnE "$include_line[\"<]story/" "$src/lsp" --include='*.h' --include='*.cpp' |
    grep -vE "[\"<]story/(story_map|story_dot|story_render)\.h[\">]")
  if [ -n "$hits" ]; then
    printf '%s\n%s\n\n' 'src/lsp may include only story/story_map.h, story/story_dot.h and story/story_render.h of the story map:' "$hits"
    status=1
  fi
fi
# The editor features are built on the engine, never the other way round.
if [ -d "$src/engine/features" ]; then
  hits=$(grep -rnE "$include_line[\"<]engine/features/" "$src/engine" --include='*.h' --include='*.cpp' --exclude-dir=features)
  if [ -n "$hits" ]; then
    printf '%s\n%s\n\n' 'src/engine must not include the editor features built on it:' "$hits"
    status=1
  fi
fi
logic='common problems assets tracking release guided candidate workspace'
for layer in $logic; do
  forbid "$layer" '<(QtWidgets|QtGui)(/|>)' 'is logic: QtCore only, never QtWidgets or QtGui'
done
forbid engine '<Q' 'must not use Qt'
forbid engine '["<]story/' 'must not include the story map built on it'
forbid story '<Q' 'is standard C++ on the engine: no Qt'
forbid story "[\"<](common|problems|assets|tracking|$above_tracking)/" 'depends on the engine only'
forbid engine '["<]script/' 'must not include the script built on it'
forbid script '<Q' 'is standard C++ on the engine: no Qt'
forbid script "[\"<](common|problems|assets|tracking|story|$above_tracking)/" 'depends on the engine only'
forbid engine "[\"<](common|problems|assets|tracking|$above_tracking)/" 'depends on nothing but the standard library'

# The logic layers' libraries must not link the GUI modules either.
for layer in $logic; do
  f="$src/$layer/CMakeLists.txt"
  if [ -f "$f" ] && grep -nE 'Qt6?::(Gui|Widgets)' "$f"; then
    echo "src/$layer/CMakeLists.txt links a GUI module"
    status=1
  fi
done

[ "$status" -eq 0 ] && echo "layer includes ok"
exit "$status"
