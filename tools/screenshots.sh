#!/usr/bin/env bash
# Takes the README's screenshots from the real program in a real terminal: the program
# runs in a private tmux server, the script plays its keys, each screen is captured with
# its colours, turned into HTML by aha and photographed by headless Chromium. The picture
# of a printed page is the first page of the job a printer run gives a PDF queue of a
# print spooler of the script's own (cupsd in a scratch directory), drawn by pdftoppm.
#
# Usage: tools/screenshots.sh [BUILD_DIR]
#   BUILD_DIR defaults to build/; the program is built there first. The pictures go to
#   docs/screenshots/ and replace what is there. Rerun it whenever a screen changes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshots

fail() {
  echo "screenshots: $*" >&2
  exit 1
}

# What this script uses; the tests need only some of it.
packages=(tmux aha chromium fonts-dejavu-core cups-daemon cups-client poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    fail "missing packages; install them with:
  sudo apt-get install --no-install-recommends ${missing[*]}"
  fi
  echo "screenshots: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

scratch=$(mktemp -d)
socket=beam-screenshots-$$
export LC_ALL=C.UTF-8
tmux_() { tmux -u -L "$socket" -f /dev/null "$@"; }
cupsd_pid=
cleanup() {
  tmux_ kill-server 2>/dev/null || true
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

if ! { [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja; } >"$scratch/build.log" 2>&1 ||
  ! cmake --build "$build" --target beam-headings >>"$scratch/build.log" 2>&1; then
  cat "$scratch/build.log" >&2
  fail "the program does not build"
fi
program=$(realpath "$build/beam-headings")

# A pane of the program's own 80 x 25. It stays when the program ends, holding the last
# screen, which the program leaves on the terminal's main screen as it goes.
tmux_ start-server \; \
  set -g default-terminal tmux-256color \; \
  set -g status off \; \
  set -g remain-on-exit on \; \
  new-session -d -s shots -x 80 -y 25 -e LC_ALL=C.UTF-8 "$program"

# The session the functions below look at and type into.
pane=shots

screen_text() {
  if [ "$(tmux_ display -p -t "$pane" '#{pane_dead}')" = 1 ]; then
    tmux_ capture-pane -p -t "$pane" -S - -E - | head -n 25
  else
    tmux_ capture-pane -p -t "$pane" -S 0 -E 24
  fi
}

# Waits until the screen shows the text, for at most the given seconds.
wait_for() {
  local text=$1 seconds=${2:-10}
  local tries=$((seconds * 50))
  while ! screen_text | grep -qF -- "$text"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "the screen never showed '$text'; it shows:
$(screen_text)"
    sleep 0.02
  done
}

keys() { tmux_ send-keys -t "$pane" -l -- "$1"; }
enter() { tmux_ send-keys -t "$pane" Enter; }

normalise_colours() {
  python3 -c '
import re, sys
state = {"fg": "39", "bg": "49", "other": []}
def sgr(match):
    codes = match.group(1).split(";") if match.group(1) else ["0"]
    i = 0
    while i < len(codes):
        c = codes[i]
        n = int(c) if c.isdigit() else 0
        if n == 0:
            state.update(fg="39", bg="49", other=[])
        elif n in (38, 48):  # 256 colours: 38;5;N or 48;5;N
            key = "fg" if n == 38 else "bg"
            state[key] = ";".join(codes[i:i + 3])
            i += 2
        elif 30 <= n <= 37 or 90 <= n <= 97 or n == 39:
            state["fg"] = c
        elif 40 <= n <= 47 or 100 <= n <= 107 or n == 49:
            state["bg"] = c
        elif c not in state["other"]:
            state["other"].append(c)
        i += 1
    return "\x1b[" + ";".join(["0", state["bg"], *state["other"], state["fg"]]) + "m"
sys.stdout.write(re.sub(r"\x1b\[([0-9;]*)m", sgr, sys.stdin.read()))
'
}

# The pane as HTML in the colours of the Linux console, which are those of the PC text
# screen the program models; the cursor is not drawn. After the end the screen left
# behind has partly scrolled into the pane's history: it is the first 25 lines of all.
photograph() {
  local name=$1
  if [ "$(tmux_ display -p -t "$pane" '#{pane_dead}')" = 1 ]; then
    tmux_ capture-pane -p -e -t "$pane" -S - -E - | head -n 25 >"$scratch/$name.ans"
  else
    tmux_ capture-pane -p -e -t "$pane" -S 0 -E 24 >"$scratch/$name.ans"
  fi
  {
    cat <<'HTML'
<!DOCTYPE html>
<html><head><meta charset="utf-8"><style>
html, body { margin: 0; background: #000; }
pre {
  margin: 0; padding: 12px;
  font: 16px/18px "DejaVu Sans Mono", monospace;
  font-variant-ligatures: none;
  color: #aaaaaa; background: #000;
}
.highlighted { filter: none; }
.blink, .underline { text-decoration: none; }
.bold { font-weight: normal; }
.dimgray { color: #000000; }  .highlighted.dimgray { color: #555555; }
.red { color: #aa0000; }      .highlighted.red { color: #ff5555; }
.green { color: #00aa00; }    .highlighted.green { color: #55ff55; }
.yellow { color: #aa5500; }   .highlighted.yellow { color: #ffff55; }
.blue { color: #0000aa; }     .highlighted.blue { color: #5555ff; }
.purple { color: #aa00aa; }   .highlighted.purple { color: #ff55ff; }
.cyan { color: #00aaaa; }     .highlighted.cyan { color: #55ffff; }
.white { color: #aaaaaa; }    .highlighted.white { color: #ffffff; }
.bg-black { background: #000000; }  .bg-red { background: #aa0000; }
.bg-green { background: #00aa00; }  .bg-yellow { background: #aa5500; }
.bg-blue { background: #0000aa; }   .bg-purple { background: #aa00aa; }
.bg-cyan { background: #00aaaa; }   .bg-white { background: #aaaaaa; }
</style></head><body><pre>
HTML
    # aha forgets a bright foreground when a background follows it: give it every
    # change of colour as one sequence that sets all of them, background first.
    normalise_colours <"$scratch/$name.ans" | aha --no-header --stylesheet
    echo '</pre></body></html>'
  } >"$scratch/$name.html"

  local sandbox=()
  [ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)
  # 80 cells of DejaVu Sans Mono at 16px are 771px wide, 25 rows of 18px 450px high.
  chromium --headless --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --hide-scrollbars "${sandbox[@]}" \
    --user-data-dir="$scratch/profile-$name" --window-size=795,474 \
    --screenshot="$scratch/$name.png" "file://$scratch/$name.html" >/dev/null 2>&1 ||
    fail "chromium could not photograph $name"
  mkdir -p "$out"
  mv "$scratch/$name.png" "$out/$name.png"
  echo "screenshots: $out/$name.png"
}

# Run 1: the title panel, then an international listing caught in the middle.
wait_for "Listing for International, U.S., or Both (I/U/B)"
wait_for "RIYADH SAUDI ARABIA"
photograph title-panel
keys N
keys D
keys I
wait_for "PLEASE ENTER HOME CALL SIGN"
keys N0CALL
enter
# The fourteenth row, Nassau, fills the screen under the header: pause there.
wait_for "NASSAU"
keys P
sleep 0.3
screen_text | grep -qF "ANTENNA BEAM HEADINGS AND DISTANCE FOR" ||
  fail "the listing ran on before the pause; the header is gone"
photograph listing
keys " "
wait_for "PRESS \`A' FOR ANOTHER RUN" 60

# Run 2: a U.S. listing asks for its state.
keys A
wait_for "Change Home Location (Y/N)"
keys N
keys D
keys U
wait_for "PLEASE ENTER HOME CALL SIGN"
keys N0CALL
enter
wait_for "52 = ALL STATES"
photograph state-menu
keys 9
enter
wait_for "DIST. OF COLUMBIA" 10
wait_for "PRESS \`A' FOR ANOTHER RUN" 20

# The compass ends the program.
keys C
status=
for try in $(seq 1 1500); do
  status=$(tmux_ display -p -t "$pane" '#{?pane_dead,#{pane_dead_status},}')
  [ -z "$status" ] || break
  # Seen dead, its status unknown: tmux has been seen to miss a child that ended, and
  # looks again when another one ends.
  if [ $((try % 10)) -eq 0 ] && [ "$(tmux_ display -p -t "$pane" '#{pane_dead}')" = 1 ]; then
    tmux_ run-shell true
  fi
  sleep 0.02
done
[ "$status" = 0 ] || fail "the program did not end in order after the compass (status '$status')"
wait_for "THE END"
photograph compass

# Run 3: an international report on a PDF queue. The spooler's one queue hands the PDF
# the program sends, unchanged, to a backend that copies it into the jobs directory.
spool=$scratch/spooler
mkdir -p "$spool"/{etc,spool/tmp,cache,state,log,jobs,bin/backend}
for dir in daemon filter notifier monitor driver command; do
  [ ! -e "/usr/lib/cups/$dir" ] || ln -s "/usr/lib/cups/$dir" "$spool/bin/$dir"
done
cat >"$spool/bin/backend/capture" <<'BACKEND'
#!/bin/sh
if [ $# -eq 0 ]; then
  echo 'direct capture "Unknown" "Job capture"'
  exit 0
fi
dir=${DEVICE_URI#capture:}
if [ $# -ge 6 ]; then cat -- "$6"; else cat; fi >"$dir/.job-$1.part" || exit 1
mv -- "$dir/.job-$1.part" "$dir/job-$1.pdf"
BACKEND
# cupsd refuses a backend that others may change, and runs one only its owner may run
# as that owner.
chmod 700 "$spool/bin/backend/capture"
cat >"$spool/etc/cupsd.conf" <<CONF
Listen $spool/cups.sock
Browsing No
WebInterface No
ErrorPolicy abort-job
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$spool/etc/cups-files.conf" <<CONF
ServerRoot $spool/etc
RequestRoot $spool/spool
TempDir $spool/spool/tmp
CacheDir $spool/cache
StateDir $spool/state
ServerBin $spool/bin
ErrorLog $spool/log/error_log
AccessLog $spool/log/access_log
PageLog $spool/log/page_log
FileDevice No
SystemGroup root
CONF
cat >"$spool/pdf.ppd" <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "BEAMPDF.PPD"
*Manufacturer: "Screenshots"
*Product: "(PDF)"
*ModelName: "Screenshots PDF"
*ShortNickName: "Screenshots PDF"
*NickName: "Screenshots PDF"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize: PickOne
*DefaultPageSize: Letter
*PageSize Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: Letter
*PageRegion Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter: "18 36 594 756"
*DefaultPaperDimension: Letter
*PaperDimension Letter: "612 792"
PPD
export CUPS_SERVER=$spool/cups.sock
/usr/sbin/cupsd -f -c "$spool/etc/cupsd.conf" -s "$spool/etc/cups-files.conf" \
  >"$spool/log/cupsd.out" 2>&1 &
cupsd_pid=$!
for _ in $(seq 1 500); do
  if [ -S "$CUPS_SERVER" ] && lpstat -r >/dev/null 2>&1; then break; fi
  sleep 0.02
done
lpstat -r >/dev/null 2>&1 || fail "the private print spooler did not start: $(cat "$spool"/log/*)"
# lpadmin says that printer drivers are deprecated; this one only passes PDF on.
lpadmin -p pdf -E -v "capture:$spool/jobs" -P "$spool/pdf.ppd" 2>/dev/null &&
  lpadmin -d pdf || fail "the PDF queue could not be set up"

pane=print
tmux_ new-session -d -s print -x 80 -y 25 -e LC_ALL=C.UTF-8 -e "CUPS_SERVER=$CUPS_SERVER" \
  "$program"
wait_for "Listing for International, U.S., or Both (I/U/B)"
keys N
keys P
keys I
wait_for "PLEASE ENTER HOME CALL SIGN"
keys N0CALL
enter
wait_for "PRESS \`A' FOR ANOTHER RUN" 60
keys E
job=
for _ in $(seq 1 1000); do
  job=$(find "$spool/jobs" -name 'job-*.pdf' | head -n 1)
  [ -z "$job" ] || break
  sleep 0.02
done
[ -n "$job" ] || fail "the PDF queue received no job: $(cat "$spool"/log/error_log)"
pdftoppm -f 1 -l 1 -r 100 -png -singlefile "$job" "$scratch/printed-page" ||
  fail "pdftoppm could not draw the printed page"
mv "$scratch/printed-page.png" "$out/printed-page.png"
echo "screenshots: $out/printed-page.png"

# The great-circle map from a home other than the built-in one, as the program writes it
# for the printer, drawn at the printed page's resolution.
"$program" --map="$scratch/map.pdf" --home=FN31pr --call=W1AW --place="NEWINGTON CT" ||
  fail "the map could not be drawn"
pdftoppm -r 100 -png -singlefile "$scratch/map.pdf" "$scratch/map" ||
  fail "pdftoppm could not draw the map"
mv "$scratch/map.png" "$out/map.png"
echo "screenshots: $out/map.png"

# The same map at an equinox morning with the night side and the paths to Sydney.
"$program" --map="$scratch/map-greyline.pdf" --home=FN31pr --call=W1AW --place="NEWINGTON CT" \
  --to=VK2 --greyline=2027-03-20T12:00Z || fail "the map with the grey line could not be drawn"
pdftoppm -r 100 -png -singlefile "$scratch/map-greyline.pdf" "$scratch/map-greyline" ||
  fail "pdftoppm could not draw the map with the grey line"
mv "$scratch/map-greyline.png" "$out/map-greyline.png"
echo "screenshots: $out/map-greyline.png"
