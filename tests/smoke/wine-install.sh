#!/bin/sh
# The Windows installer under Wine, silent, in a fresh prefix, as a user would run it:
# - without the game, into the folder given with /D= and with the 640x480 option: the two
#   files, the registration with Windows' installed programs, the Start-menu shortcut and the
#   compatibility layer are where they belong; the uninstaller takes all of it away again,
#   the folder it made included;
# - with the game installed (its HOME setting names its folder, under Program Files): the
#   viewer goes into the game's folder without being told, there it plays channel 1 of the
#   demo disc (play_channel_one in wine_channel.sh), and the uninstaller removes only what was
#   installed: the game's folder, its files and its settings stay exactly as they were;
# - installed elsewhere first, then again with the game installed: the first installation is
#   removed, and the viewer is installed once, in the game's folder.
# The uninstallers run as a user starts them: they copy themselves to a temporary folder and
# return at once, so the test waits for the prefix's last process to end.
# Usage: tests/smoke/wine-install.sh SETUP_EXE SMKDEC DEMO_FOLDER [output folder]
# Exit status 77: skipped, Wine cannot run a 32-bit program on this machine.
set -eu

setup=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
smkdec=$2
demo=$(cd "$3" && pwd)
out=${4:-$(pwd)/wine-install}
mkdir -p "$out"
out=$(cd "$out" && pwd)
version=$(basename "$setup" | sed -n 's/^channels-\(.*\)-setup\.exe$/\1/p')

. "$(dirname "$0")/checks.sh"
. "$(dirname "$0")/wine_prefix.sh"
. "$(dirname "$0")/wine_channel.sh"

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Channels'
layers_key='HKCU\Software\Microsoft\Windows NT\CurrentVersion\AppCompatFlags\Layers'

# reg_value KEY NAME: the data of a registry value as `reg query` shows it; empty if none.
reg_value() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v name="$2" 'index($0, "    " name "    REG_") == 1 {
      sub(/^    .*    REG_[A-Z_]*    /, ""); print }'
}

# expect WHAT GOT EXPECTED
expect() {
  if [ "$2" = "$3" ]; then
    echo "$1: $2"
  else
    echo "$1: '$2', expected '$3'"
    failed=1
  fi
}

# unix_path WINDOWS_PATH: where a path on drive C: lies in the prefix.
unix_path() { echo "$WINEPREFIX/drive_c/$(echo "${1#C:\\}" | tr '\\' /)"; }

# shortcut: the Start-menu shortcut's file, when there is one.
shortcut() {
  find "$WINEPREFIX/drive_c/users" -path '*/Start Menu/Programs/Corvale 2000 channel viewer.lnk'
}

# installed FOLDER LAYER: what a silent installation into FOLDER (a Windows path) must have
# put in place; LAYER is the compatibility layer value expected for the program, or empty.
installed() {
  folder=$(unix_path "$1")
  expect "files installed in $1" "$(ls "$folder" | grep -i '^channels' | tr '\n' ' ')" \
    "channels-uninstall.exe channels.exe "
  expect "DisplayName" "$(reg_value "$uninstall_key" DisplayName)" "Corvale 2000 channel viewer"
  expect "DisplayVersion" "$(reg_value "$uninstall_key" DisplayVersion)" "$version"
  expect "Publisher" "$(reg_value "$uninstall_key" Publisher)" "Corvale 2000 channels project"
  expect "InstallLocation" "$(reg_value "$uninstall_key" InstallLocation)" "$1"
  expect "UninstallString" "$(reg_value "$uninstall_key" UninstallString)" \
    "\"$1\\channels-uninstall.exe\""
  expect "QuietUninstallString" "$(reg_value "$uninstall_key" QuietUninstallString)" \
    "\"$1\\channels-uninstall.exe\" /S"
  expect "NoModify" "$(reg_value "$uninstall_key" NoModify)" 0x1
  expect "NoRepair" "$(reg_value "$uninstall_key" NoRepair)" 0x1
  bytes=$(($(stat -c %s "$folder/channels.exe") + $(stat -c %s "$folder/channels-uninstall.exe")))
  expect "EstimatedSize" "$(reg_value "$uninstall_key" EstimatedSize)" \
    "$(printf '0x%x' $(((bytes + 1023) / 1024)))"
  link=$(shortcut)
  if [ -n "$link" ] && grep -aqF "$1\\channels.exe" "$link"; then
    echo "the Start-menu shortcut leads to $1\\channels.exe"
  else
    echo "no Start-menu shortcut to $1\\channels.exe: '$link'"
    failed=1
  fi
  expect "640x480 layer" "$(reg_value "$layers_key" "$1\\channels.exe")" "$2"
}

# uninstall FOLDER: runs the uninstaller silently and checks that nothing of ours is left.
uninstall() {
  wine "$1\\channels-uninstall.exe" /S
  timeout 60 wineserver -w || { echo "the uninstaller did not end within 60 s"; failed=1; }
  folder=$(unix_path "$1")
  left=$(ls "$folder" 2>/dev/null | grep -i '^channels' || true)
  expect "files of ours left in $1" "$left" ""
  expect "Start-menu shortcut left" "$(shortcut)" ""
  if wine reg query "$uninstall_key" >/dev/null 2>&1; then
    echo "the uninstall entry is still registered"
    failed=1
  fi
  expect "640x480 layer left" "$(reg_value "$layers_key" "$1\\channels.exe")" ""
}

start_virtual_display 24 "$out/display"
start_wine_prefix
channel_one_setup "$smkdec" "$demo"

echo "== Without the game, into C:\\Viewer, with the 640x480 option"
wine "$setup" /S /640x480 '/D=C:\Viewer' || { echo "the installer failed: $?"; failed=1; }
installed 'C:\Viewer' '~ 640X480'
uninstall 'C:\Viewer'
viewer_folder_gone() {
  if [ -e "$WINEPREFIX/drive_c/Viewer" ]; then
    echo "the folder the installer made is left"
    failed=1
  fi
}
viewer_folder_gone

echo "== With the game installed under Program Files, into the game's folder"
game='C:\Program Files\Kulvo\Corvale 2000'
game_folder=$(unix_path "$game")
mkdir -p "$game_folder/SAVES"
printf 'MZ the game' > "$game_folder/CORVALE.EXE"
printf 'a saved game' > "$game_folder/SAVES/SLOT1.SAV"
# The game's installer writes its folder with a closing backslash.
wine_reg 'HKCU\Software\Kulvo\Corvale 2000\PATHS' /v HOME /d "$game\\"
game_files() { (cd "$game_folder" && find . -type f -exec md5sum {} + | sort); }
game_settings() { wine reg query 'HKCU\Software\Kulvo' /s 2>/dev/null; }
game_files > "$out/game-files-before.txt"
game_settings > "$out/game-settings-before.txt"

wine "$setup" /S || { echo "the installer failed: $?"; failed=1; }
installed "$game" ""
play_channel_one "$game\\channels.exe"
uninstall "$game"

echo "== Installed in C:\\Viewer, then again with the game installed: moved to the game's folder"
wine "$setup" /S '/D=C:\Viewer' || { echo "the installer failed: $?"; failed=1; }
wine "$setup" /S || { echo "the installer failed: $?"; failed=1; }
installed "$game" ""
viewer_folder_gone
uninstall "$game"

game_files > "$out/game-files-after.txt"
game_settings > "$out/game-settings-after.txt"
if cmp -s "$out/game-files-before.txt" "$out/game-files-after.txt"; then
  echo "the game's folder and files are as they were"
else
  echo "the game's folder or files changed:"
  diff "$out/game-files-before.txt" "$out/game-files-after.txt" || true
  failed=1
fi
if cmp -s "$out/game-settings-before.txt" "$out/game-settings-after.txt"; then
  echo "the game's settings are as they were"
else
  echo "the game's settings changed:"
  diff "$out/game-settings-before.txt" "$out/game-settings-after.txt" || true
  failed=1
fi
exit $failed
