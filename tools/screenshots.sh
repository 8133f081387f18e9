#!/bin/bash
# Makes the screenshots of the AppStream file again with the script driver: the clock, the
# settings menu over it and the wake-up alarms, at 1920x1080 on a fixed clock.
# Usage: tools/screenshots.sh [BUILD_DIR]   (default build); writes data/screenshots/*.png
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$root/data/screenshots"
echo '{"IsFirstOpen": 1, "PrivacyAccepted": 1, "DisplayLanguage": "English"}' >"$work/data/prefs.json"
cat >"$work/shots.gcs" <<'SCRIPT'
wait 0.5
seed 7
tap RefreshBtn
wait 1
screenshot main.png
tap SettingBtn
wait 0.8
screenshot settings.png
tap SettingWin/OpenWakeAlarmsWin
wait 0.8
tap WakeAlarmsWin/AddWakeAlarm
wait 0.8
tap WakeAlarmEditWin/Day1
tap WakeAlarmEditWin/Day2
tap WakeAlarmEditWin/Day3
tap WakeAlarmEditWin/Day4
tap WakeAlarmEditWin/Day5
tap WakeAlarmEditWin/DoneWakeAlarm
wait 0.8
tap WakeAlarmsWin/AddWakeAlarm
wait 0.8
tap WakeAlarmEditWin/Hour
key Up
key Up
key Return
tap WakeAlarmEditWin/Day6
tap WakeAlarmEditWin/Day7
tap WakeAlarmEditWin/DoneWakeAlarm
wait 0.8
screenshot alarms.png
SCRIPT
"$build/groveclock" --headless --size 1920x1080 --time 2026-12-25T09:41:27 --data-dir "$work/data" \
  --script "$work/shots.gcs" --out "$root/data/screenshots"
echo "screenshots in $root/data/screenshots"
