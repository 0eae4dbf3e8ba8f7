#!/usr/bin/env bash
# The man page renders without a single warning on the terminals man uses (UTF-8 and
# plain ASCII), names the version being built and keeps a few promises.
# Usage: man_page_test.sh PAGE VERSION
set -euo pipefail
page=$1
version=$2

for device in utf8 ascii; do
  warnings=$(groff -man -ww -z -T"$device" "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "man_page_test: warnings on $device:" >&2
    echo "$warnings" >&2
    exit 1
  fi
done
if ! grep -q "^\.TH BEAM-HEADINGS 1 .*\"beam-headings $version\"" "$page"; then
  echo "man_page_test: the .TH line does not name version $version" >&2
  exit 1
fi
# The page says what the program does where a user is most easily misled: the heading
# of north on each path, and where Ctrl+C stops the program.
text=$(groff -man -rHY=0 -Tutf8 -P-cbou "$page" 2>/dev/null | tr -s ' \n' '  ')
for promise in "0 on the short path for a target due north on the home meridian" \
  "360 for one just west of north" "the long path is never 0" \
  "Ctrl+C stops the program only while a line is typed" "Ctrl+C among them"; do
  if [[ $text != *"$promise"* ]]; then
    echo "man_page_test: the page does not say \"$promise\"" >&2
    exit 1
  fi
done
echo "man_page_test: $page renders cleanly"
